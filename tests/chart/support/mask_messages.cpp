/*
 * Looks up a message number in a fixed table of French names and size units and copies the text
 * out for the mask tests.
 */
#include <cstring>

#include "support/mask_fixture.h"

namespace chart_test {

int MaskMessages(DWORD number, WCHAR* buffer, int size) {
  static const struct {
    DWORD number;
    const char16_t* text;
  } kTexts[] = {
      {25202, u"octet(s);Ko;Mo;Go;To"},
      {28192, u"Janvier"},   {28193, u"F\u00e9vrier"}, {28194, u"Mars"},
      {28195, u"Avril"},     {28196, u"Mai"},          {28197, u"Juin"},
      {28198, u"Juillet"},   {28199, u"Ao\u00fbt"},    {28200, u"Septembre"},
      {28201, u"Octobre"},   {28202, u"Novembre"},     {28203, u"D\u00e9cembre"},
      {28204, u"Lundi"},     {28205, u"Mardi"},        {28206, u"Mercredi"},
      {28207, u"Jeudi"},     {28208, u"Vendredi"},     {28209, u"Samedi"},
      {28210, u"Dimanche"},
  };
  for (const auto& entry : kTexts) {
    if (entry.number != number) continue;
    const int length = static_cast<int>(std::char_traits<char16_t>::length(entry.text));
    // The terminator must fit too: "Mars" needs a size of 5. With less, the buffer stays untouched
    // but the length is still returned.
    if (length < size) {
      std::memcpy(buffer, entry.text, (length + 1) * sizeof(WCHAR));
    }
    return length;
  }
  // An unknown number gives 0 and leaves the buffer alone.
  return 0;
}

}  // namespace chart_test
