// The chart component's descriptor tables and error table.
//
// Names are code page 1252 texts written as byte escapes; a string is split
// after each escape so that a following letter is not read as a hex digit.
// This file also defines gComponentErrorInfo.
#include "functions/functions_table.h"

#include "chart/chart_errors.h"
#include "functions/chart_functions.h"
#include "functions/font_functions.h"
#include "functions/series_functions.h"
#include "functions/setting_functions.h"

namespace {

// Parameter type words: the host type code in the low byte, 0x8000 and
// 0x0200 host flags. The plain words are those without 0x8000.
enum : uint16_t {
  // The low byte 0x12 is the text code and 0x8000 the flag on top, so this word and kPlainText
  // name the same host type. The two are not interchangeable in a syntax, since the whole word is
  // stored.
  kText = 0x8012,         // text
  kInt = 0x8008,          // integer
  kReal = 0x800C,         // real
  kBool = 0x8001,         // boolean
  kPlainText = 0x0012,
  kPlainInt = 0x0008,
  kPlainReal = 0x000C,
  kPlainBool = 0x0001,
  kControl = 0x0039,      // destination control
  kFont = 0x0041,         // font description object
  kValue = 0x001F,        // whole host value
  // 0x0208 is the integer code 0x08 with the 0x0200 flag and without 0x8000; grMask and grColor
  // use it for their second argument.
  kConstantInt = 0x0208,  // integer constant
  // 0x820C combines both flags with the real code: 0x8000 + 0x0200 + 0x0C. It differs from kReal
  // only by 0x0200.
  kSecondReal = 0x820C,   // real, second bound
  kInt32Second = 0x800F,  // host type 15
};

// Result type bytes.
enum : uint8_t {
  // These bytes follow the low bytes of the parameter words for boolean 0x01, integer 0x08, real
  // 0x0C and whole value 0x1F. Text is the exception: a parameter is 0x12 but a string result is
  // 0x13, so a result byte cannot be derived by masking kText.
  kResultNone = 0x00,
  kResultBool = 0x01,
  kResultInt = 0x08,
  kResultReal = 0x0C,
  kResultString = 0x13,
  kResultValue = 0x1F,
};

// ORed into the argument count of a syntax, as in 3 | kFurther. The count byte then carries a flag
// besides the number, so it has to be masked before it is compared with a number of arguments.
constexpr uint8_t kFurther = kSyntaxFurtherArguments;
// The F macro puts this number into each function row, while the property rows name it themselves;
// both tables thus carry the same component number.
constexpr uint8_t kNumber = kChartComponentNumber;

// Syntaxes in table order; a null handler is listed but not available.
constexpr SyntaxEntry kCreate[] = {{&StubCreate_sI, {kText, kInt}, 2, kResultNone},
                                   {&StubCreate_sIb, {kText, kInt, kPlainBool}, 3, kResultNone}};
// The result type belongs to the syntax, not to the function: two arguments set the type and
// answer nothing, one argument answers the type as an integer.
constexpr SyntaxEntry kType[] = {{&StubType_sI, {kText, kInt}, 2, kResultNone},
                                 {&StubType_s, {kText}, 1, kResultInt}};
// The first two syntaxes both take two arguments, so only the type of the second one, integer 0x08
// or text 0x12, tells them apart. The third is told by its count.
constexpr SyntaxEntry kTitle[] = {{&StubTitle_si, {kText, kPlainInt}, 2, kResultNone},
                                  {&StubTitle_ss, {kText, kPlainText}, 2, kResultNone},
                                  {&StubTitle_ssI, {kText, kPlainText, kInt}, 3, kResultNone}};
// Named apart from the destination kind kDestinationControl.
constexpr SyntaxEntry kDestinationControlSyntaxes[] = {
    {&StubDestinationControl_sc, {kText, kControl}, 2, kResultNone}};
// The null handler leaves the syntax described but without code to call, so a caller has to test
// the pointer first. The row still counts in SyntaxTotal and keeps the index of the functions
// after it.
constexpr SyntaxEntry kDestinationWnd[] = {{nullptr, {kText, kInt32Second, kText}, 3, kResultNone}};
constexpr SyntaxEntry kDestinationWMF[] = {{nullptr, {kText, kText}, 2, kResultNone}};
// The longer form inserts an integer before the real instead of appending one after it. The value
// is therefore argument 3 in the first syntax and argument 4 in the second, and the stubs'
// handlers have to read them in that order.
constexpr SyntaxEntry kAddData[] = {
    {&StubAddData_sIR, {kText, kInt, kReal}, 3, kResultNone},
    {&StubAddData_sIIR, {kText, kInt, kInt, kReal}, 4, kResultNone}};
constexpr SyntaxEntry kSeriesColor[] = {
    {&StubSeriesColor_sII, {kText, kInt, kInt}, 3, kResultNone}};
constexpr SyntaxEntry kSeriesLabel[] = {
    {&StubSeriesLabel_sIs, {kText, kInt, kText}, 3, kResultNone}};
constexpr SyntaxEntry kCategoryLabel[] = {
    {&StubCategoryLabel_sIs, {kText, kInt, kText}, 3, kResultNone}};
constexpr SyntaxEntry kLabel[] = {{&StubLabel_sIB, {kText, kInt, kBool}, 3, kResultNone}};
constexpr SyntaxEntry kLegend[] = {{&StubLegend_sI, {kText, kInt}, 2, kResultNone}};
constexpr SyntaxEntry kGridLines[] = {{&StubGridLines_sBI, {kText, kBool, kInt}, 3, kResultNone}};
constexpr SyntaxEntry kAxisTitle[] = {{&StubAxisTitle_ssI, {kText, kText, kInt}, 3, kResultNone}};
constexpr SyntaxEntry kGraduate[] = {{&StubGraduate_sR, {kText, kReal}, 2, kResultNone},
                                     {&StubGraduate_sRI, {kText, kReal, kInt}, 3, kResultNone}};
constexpr SyntaxEntry kColumnSpacing[] = {{&StubColumnSpacing_sI, {kText, kInt}, 2, kResultNone}};
constexpr SyntaxEntry kRaised[] = {{&StubRaised_sI, {kText, kInt}, 2, kResultNone}};
constexpr SyntaxEntry kScatterLinkPoint[] = {
    {&StubScatterLinkPoint_sB, {kText, kBool}, 2, kResultNone}};
constexpr SyntaxEntry kScatterPointSize[] = {
    {&StubScatterPointSize_sI, {kText, kInt}, 2, kResultNone}};
// Same pattern as grAddData with two reals at the end: the five-argument form has one more integer
// between the series argument and the pair of reals.
constexpr SyntaxEntry kScatterAddDataXY[] = {
    {&StubScatterAddDataXY_sIRR, {kText, kInt, kReal, kReal}, 4, kResultNone},
    {&StubScatterAddDataXY_sIIRR, {kText, kInt, kInt, kReal, kReal}, 5, kResultNone}};
constexpr SyntaxEntry kPieStartAngle[] = {{nullptr, {kText, kInt}, 2, kResultNone}};
constexpr SyntaxEntry kDraw[] = {{&StubDraw_s, {kText}, 1, kResultNone}};
// Both overloads have null handlers; the optional boolean is described only so that each form of
// the call has its own entry.
constexpr SyntaxEntry kMenu[] = {{nullptr, {kText}, 1, kResultNone},
                                 {nullptr, {kText, kBool}, 2, kResultNone}};
constexpr SyntaxEntry kMenuOption[] = {{nullptr, {kText, kInt, kText}, 3, kResultNone}};
// The name alone and the name with an integer go to different stubs, so the count of arguments
// decides which deletion runs. Dropping the second argument in a script does not fail, it selects
// the other syntax.
constexpr SyntaxEntry kDeleteSeries[] = {{&StubDeleteSeries_s, {kText}, 1, kResultNone},
                                         {&StubDeleteSeries_sI, {kText, kInt}, 2, kResultNone}};
constexpr SyntaxEntry kDeleteAll[] = {{&StubDeleteAll_s, {kText}, 1, kResultNone}};
constexpr SyntaxEntry kClearPict[] = {{&StubClearPict_s, {kText}, 1, kResultNone}};
constexpr SyntaxEntry kWndSize[] = {{nullptr, {kText, kInt, kInt, kInt, kInt}, 5, kResultNone}};
constexpr SyntaxEntry kPrint[] = {{nullptr, {kText}, 1, kResultNone},
                                  {nullptr, {kText, kInt, kInt, kInt, kInt}, 5, kResultNone}};
constexpr SyntaxEntry kPiePullOut[] = {{&StubPiePullOut_sII, {kText, kInt, kInt}, 3, kResultNone}};
// The one function here whose first argument is not a text: it takes a font number, since fonts
// are kept by number on the proxy and not in a chart. With four arguments the stub supplies
// kDefaultFontColour, 0, as the colour; with five the script's colour is passed.
constexpr SyntaxEntry kCreateFont[] = {
    {&StubCreateFont_iiis, {kInt, kInt, kInt, kText}, 4, kResultNone},
    {&StubCreateFont_iiisi, {kInt, kInt, kInt, kText, kInt}, 5, kResultNone}};
// Both syntaxes have two arguments and differ by the type of the second. An integer is a font
// number that the handler looks up on the proxy, a font object is used directly; both then fill
// the same kFontTitle record of the chart. The three font tables below repeat this pair for their
// own record.
constexpr SyntaxEntry kTitleFont[] = {{&StubTitleFont_sI, {kText, kInt}, 2, kResultNone},
                                      {&StubTitleFont_sf, {kText, kFont}, 2, kResultNone}};
constexpr SyntaxEntry kAxisTitleFont[] = {{&StubAxisTitleFont_sI, {kText, kInt}, 2, kResultNone},
                                          {&StubAxisTitleFont_sf, {kText, kFont}, 2, kResultNone}};
constexpr SyntaxEntry kLegendFont[] = {{&StubLegendFont_sI, {kText, kInt}, 2, kResultNone},
                                       {&StubLegendFont_sf, {kText, kFont}, 2, kResultNone}};
constexpr SyntaxEntry kLabelFont[] = {{&StubLabelFont_sI, {kText, kInt}, 2, kResultNone},
                                      {&StubLabelFont_sf, {kText, kFont}, 2, kResultNone}};
// Each syntax extends the one before by one argument. The second real has its own word,
// kSecondReal, so the two bounds are not described alike even though both are passed as reals.
constexpr SyntaxEntry kOrigin[] = {
    {&StubOrigin_sR, {kText, kReal}, 2, kResultNone},
    {&StubOrigin_sRR, {kText, kReal, kSecondReal}, 3, kResultNone},
    {&StubOrigin_sRRI, {kText, kReal, kSecondReal, kInt}, 4, kResultNone}};
constexpr SyntaxEntry kExist[] = {{&StubExist_s, {kText}, 1, kResultBool}};
// The argument order equals the four-argument form of grAddData, but these words are the plain
// ones without 0x8000. Copying a row from one table to the other would change the stored type
// words.
constexpr SyntaxEntry kIncreaseData[] = {
    {&StubIncreaseData_siir, {kText, kPlainInt, kPlainInt, kPlainReal}, 4, kResultNone}};
constexpr SyntaxEntry kSaveEMF[] = {{nullptr, {kText, kText}, 2, kResultBool}};
// The longer syntax comes first here, unlike in grAddData. Its seven types are the longest list in
// these tables, so the type array of SyntaxEntry has to hold at least seven words.
constexpr SyntaxEntry kStockAddData[] = {
    {&StubStockAddData_sIIRRRR, {kText, kInt, kInt, kReal, kReal, kReal, kReal}, 7, kResultNone},
    {&StubStockAddData_sIRRRR, {kText, kInt, kReal, kReal, kReal, kReal}, 6, kResultNone}};
constexpr SyntaxEntry kDestinationEMF[] = {{nullptr, {kText, kText}, 2, kResultNone}};
constexpr SyntaxEntry kSmoothing[] = {{&StubSmoothing_sB, {kText, kBool}, 2, kResultNone}};
constexpr SyntaxEntry kDestinationBMP[] = {
    {&StubDestinationBMP_ss, {kText, kText}, 2, kResultNone}};
constexpr SyntaxEntry kSaveWMF[] = {{nullptr, {kText, kText}, 2, kResultBool}};
constexpr SyntaxEntry kSaveBMP[] = {{&StubSaveBMP_ss, {kText, kText}, 2, kResultBool}};
constexpr SyntaxEntry kGradient[] = {{&StubGradient_sB, {kText, kBool}, 2, kResultNone}};
// Four syntaxes, the most of any function here, each adding one integer to the one before. Each
// has its own stub, so the defaults for left out arguments are chosen per count and not in this
// table.
constexpr SyntaxEntry kOrientation[] = {
    {&StubOrientation_s, {kText}, 1, kResultNone},
    {&StubOrientation_sI, {kText, kInt}, 2, kResultNone},
    {&StubOrientation_sII, {kText, kInt, kInt}, 3, kResultNone},
    {&StubOrientation_sIII, {kText, kInt, kInt, kInt}, 4, kResultNone}};
constexpr SyntaxEntry kScatterSeriesLabel[] = {
    {&StubScatterSeriesLabel_sIs, {kText, kInt, kText}, 3, kResultNone}};
constexpr SyntaxEntry kScatterSeriesColor[] = {
    {&StubScatterSeriesColor_sII, {kText, kInt, kInt}, 3, kResultNone}};
// The middle argument is typed as an integer constant and both texts are plain words, so this
// entry shares none of its type words with the usual kText and kInt pair.
constexpr SyntaxEntry kMask[] = {
    {&StubMask_sIs, {kPlainText, kConstantInt, kPlainText}, 3, kResultNone}};
// A write and read pair in one function: three arguments hand in a whole host value and answer
// nothing, two arguments answer a whole host value. Both handlers are null.
constexpr SyntaxEntry kTooltip[] = {{nullptr, {kPlainText, kPlainInt, kValue}, 3, kResultNone},
                                    {nullptr, {kPlainText, kPlainInt}, 2, kResultValue}};
constexpr SyntaxEntry kImageSize[] = {{nullptr, {kText, kInt, kInt, kInt, kInt}, 5, kResultNone}};
// Three arguments answer nothing, two answer an integer. The result byte has to match the return
// type of each stub's handler, so the two rows cannot share one result.
constexpr SyntaxEntry kLineThickness[] = {
    {&StubLineThickness_sii, {kPlainText, kPlainInt, kPlainInt}, 3, kResultNone},
    {&StubLineThickness_si, {kPlainText, kPlainInt}, 2, kResultInt}};
constexpr SyntaxEntry k3DSParameter[] = {{nullptr, {kPlainText, kPlainInt, kValue}, 3, kResultNone},
                                         {nullptr, {kPlainText, kPlainInt}, 2, kResultValue}};
// The answer is a string result, 0x13, because the handler returns a CXString; grLoadParameter
// below takes a text as its second argument and answers a boolean for success or failure.
constexpr SyntaxEntry kSaveParameter[] = {{&StubSaveParameter_s, {kPlainText}, 1, kResultString}};
constexpr SyntaxEntry kLoadParameter[] = {
    {&StubLoadParameter_ss, {kPlainText, kText}, 2, kResultBool}};
// The short form answers a boolean and the long form takes one and answers nothing. The category
// label pair further down has the same shape without the integer.
constexpr SyntaxEntry kAutoRefreshSeries[] = {
    {&StubAutoRefreshSeries_sI, {kText, kInt}, 2, kResultBool},
    {&StubAutoRefreshSeries_sIb, {kText, kInt, kPlainBool}, 3, kResultNone}};
// Three arguments are typed here and the flag in the count marks the syntax as open to more. The
// additional ones have no type word in this entry, so the handler has to deal with their types
// itself.
constexpr SyntaxEntry kSourceSeries[] = {
    {&StubSourceSeries_sIi, {kText, kInt, kPlainInt}, 3 | kFurther, kResultBool}};
constexpr SyntaxEntry kOverlayChart[] = {
    {&StubOverlayChart_ss, {kPlainText, kPlainText}, 2, kResultBool}};
// Both syntaxes answer a whole host value, so the stubs are plain functions declared in
// chart_functions.h and not ScriptStub instances, which wrap a handler's C++ return type.
constexpr SyntaxEntry kInfoXY[] = {
    {&StubInfoXY_siii, {kText, kPlainInt, kPlainInt, kPlainInt}, 4, kResultValue},
    {&StubInfoXY_si, {kText, kPlainInt}, 2, kResultValue}};
constexpr SyntaxEntry kSourceCategoryLabel[] = {
    {&StubSourceCategoryLabel_si, {kText, kPlainInt}, 2 | kFurther, kResultBool}};
constexpr SyntaxEntry kAutoRefreshCategoryLabel[] = {
    {&StubAutoRefreshCategoryLabel_s, {kText}, 1, kResultBool},
    {&StubAutoRefreshCategoryLabel_sb, {kText, kPlainBool}, 2, kResultNone}};
constexpr SyntaxEntry kInfoX[] = {{&StubInfoX_si, {kText, kPlainInt}, 2, kResultReal}};
// Both forms answer an integer, including the one with a third argument; grLineThickness, with a
// similar pair, answers nothing in its longer form.
constexpr SyntaxEntry kColor[] = {
    {&StubColor_sI, {kText, kConstantInt}, 2, kResultInt},
    {&StubColor_sII, {kText, kConstantInt, kPlainInt}, 3, kResultInt}};

// Taking the array by reference lets the compiler deduce N, so an overload count follows its array
// without being typed by hand: kOrientation gives 4, kDraw gives 1. A pointer would not compile
// here.
template <size_t N>
constexpr uint8_t CountOf(const SyntaxEntry (&)[N]) {
  // The narrowing holds for up to 255 syntaxes; an array of 256 would give 0.
  return static_cast<uint8_t>(N);
}

// The flags do not tell whether a function can be called. Six rows with other values, such as
// grSaveEMF with 0x28600, also have null handlers, so availability is read from the handler
// pointer of the syntax.
constexpr uint32_t kFlags = 0x28400;
constexpr uint32_t kFlagsHidden = 0x28618;  // functions the component does not serve

// Reorders the readable row into the field order of FunctionEntry and adds the component number
// and overload count. Row 1 becomes {"grType", "grType", 0x28400, 1, kNumber, 2, kType}. A name
// split after an escape is still one macro argument, because adjacent literals have no comma
// between them.
#define F(row, french, english, flags, syntaxes) \
  {french, english, flags, row, kNumber, CountOf(syntaxes), syntaxes}

}  // namespace

// Being constexpr, the table can be walked by the checks below at compile time. A row beyond
// kChartFunctionCount does not compile, and a missing one leaves a zeroed last entry whose index 0
// fails IndexesFollowRows. Inserting a function in the middle means renumbering the rows after it.
constexpr FunctionEntry gChartFunctions[kChartFunctionCount] = {
    F(0, "grCr\xe9" "e", "grCreate", kFlags, kCreate),
    F(1, "grType", "grType", kFlags, kType),
    F(2, "grTitre", "grTitle", kFlags, kTitle),
    F(3, "grDestinationChamp", "grDestinationControl", kFlags, kDestinationControlSyntaxes),
    F(4, "grDestinationFen", "grDestinationWnd", kFlagsHidden, kDestinationWnd),
    F(5, "grDestinationWMF", "grDestinationWMF", 0x28602, kDestinationWMF),
    F(6, "grAjouteDonn\xe9" "e", "grAddData", kFlags, kAddData),
    F(7, "grCouleurS\xe9" "rie", "grSeriesColor", kFlags, kSeriesColor),
    F(8, "grEtiquetteS\xe9" "rie", "grSeriesLabel", kFlags, kSeriesLabel),
    F(9, "grEtiquetteCat\xe9" "gorie", "grCategoryLabel", kFlags, kCategoryLabel),
    F(10, "grLibell\xe9", "grLabel", kFlags, kLabel),
    F(11, "grL\xe9" "gende", "grLegend", kFlags, kLegend),
    F(12, "grQuadrillage", "grGridLines", kFlags, kGridLines),
    F(13, "grTitreAxe", "grAxisTitle", kFlags, kAxisTitle),
    F(14, "grGraduation", "grGraduate", kFlags, kGraduate),
    F(15, "grHistoEspacement", "grColumnSpacing", kFlags, kColumnSpacing),
    F(16, "grRelief", "grRaised", kFlags, kRaised),
    F(17, "grNuageReliePoint", "grScatterLinkPoint", kFlags, kScatterLinkPoint),
    F(18, "grNuageTaillePoint", "grScatterPointSize", kFlags, kScatterPointSize),
    F(19, "grNuageAjouteDonn\xe9" "eXY", "grScatterAddDataXY", kFlags, kScatterAddDataXY),
    F(20, "grSecteurAngleD\xe9" "part", "grPieStartAngle", 0x28600, kPieStartAngle),
    F(21, "grDessine", "grDraw", kFlags, kDraw),
    F(22, "grMenu", "grMenu", kFlagsHidden, kMenu),
    F(23, "grOptionMenu", "grMenuOption", kFlagsHidden, kMenuOption),
    F(24, "grSupprimeS\xe9" "rie", "grDeleteSeries", kFlags, kDeleteSeries),
    F(25, "grSupprimeTout", "grDeleteAll", kFlags, kDeleteAll),
    F(26, "grEffaceDessin", "grClearPict", kFlags, kClearPict),
    F(27, "grFenTaille", "grWndSize", kFlagsHidden, kWndSize),
    F(28, "grImprime", "grPrint", kFlagsHidden, kPrint),
    F(29, "grSecteurPartExcentr\xe9" "e", "grPiePullOut", kFlags, kPiePullOut),
    F(30, "grCr\xe9" "ePolice", "grCreateFont", 0x28402, kCreateFont),
    F(31, "grPoliceTitre", "grTitleFont", kFlags, kTitleFont),
    F(32, "grPoliceTitreAxe", "grAxisTitleFont", kFlags, kAxisTitleFont),
    F(33, "grPoliceL\xe9" "gende", "grLegendFont", kFlags, kLegendFont),
    F(34, "grPoliceEtiquette", "grLabelFont", kFlags, kLabelFont),
    F(35, "grOrigine", "grOrigin", kFlags, kOrigin),
    F(36, "grExiste", "grExist", kFlags, kExist),
    F(37, "grIncr\xe9" "menteDonn\xe9" "e", "grIncreaseData", kFlags, kIncreaseData),
    F(38, "grSauveEMF", "grSaveEMF", 0x28600, kSaveEMF),
    F(39, "grBourseAjouteDonn\xe9" "e", "grStockAddData", kFlags, kStockAddData),
    F(40, "grDestinationEMF", "grDestinationEMF", 0x28600, kDestinationEMF),
    F(41, "grLissage", "grSmoothing", kFlags, kSmoothing),
    F(42, "grDestinationBMP", "grDestinationBMP", kFlags, kDestinationBMP),
    F(43, "grSauveWMF", "grSaveWMF", 0x28600, kSaveWMF),
    F(44, "grSauveBMP", "grSaveBMP", kFlags, kSaveBMP),
    F(45, "grD\xe9" "grad\xe9", "grGradient", kFlags, kGradient),
    F(46, "grOrientation", "grOrientation", kFlags, kOrientation),
    F(47, "grNuageEtiquetteS\xe9" "rie", "grScatterSeriesLabel", kFlags, kScatterSeriesLabel),
    F(48, "grNuageCouleurS\xe9" "rie", "grScatterSeriesColor", kFlags, kScatterSeriesColor),
    F(49, "grMasque", "grMask", kFlags, kMask),
    F(50, "grBulle", "grTooltip", kFlagsHidden, kTooltip),
    F(51, "grTailleImage", "grImageSize", 0x28604, kImageSize),
    F(52, "grEpaisseurTrait", "grLineThickness", kFlags, kLineThickness),
    F(53, "grParam\xe8" "tre3DS", "gr3DSParameter", kFlagsHidden, k3DSParameter),
    F(54, "grSauveParam\xe8" "tre", "grSaveParameter", 0x28000, kSaveParameter),
    F(55, "grChargeParam\xe8" "tre", "grLoadParameter", kFlags, kLoadParameter),
    F(56, "grMAJAutomatiqueS\xe9" "rie", "grAutoRefreshSeries", kFlags, kAutoRefreshSeries),
    F(57, "grSourceS\xe9" "rie", "grSourceSeries", kFlags, kSourceSeries),
    F(58, "grSuperposeGraphe", "grOverlayChart", kFlags, kOverlayChart),
    F(59, "grInfoXY", "grInfoXY", kFlags, kInfoXY),
    F(60, "grSourceEtiquetteCat\xe9" "gorie", "grSourceCategoryLabel", kFlags, kSourceCategoryLabel),
    F(61, "grMAJAutomatiqueEtiquetteCat\xe9" "gorie", "grAutoRefreshCategoryLabel", kFlags,
      kAutoRefreshCategoryLabel),
    F(62, "grInfoX", "grInfoX", 0x28219, kInfoX),
    F(63, "grCouleur", "grColor", kFlags, kColor),
};

#undef F

namespace {

// Sums the overload counts of all functions, entries with null handlers included. The first three
// rows give 2 + 2 + 3 = 7.
constexpr int SyntaxTotal() {
  int n = 0;
  for (const FunctionEntry& entry : gChartFunctions) n += entry.overloadCount;
  return n;
}
// Adding or removing a syntax stops the build until kChartSyntaxCount is changed too, which keeps
// the declared total equal to what the table holds.
static_assert(SyntaxTotal() == kChartSyntaxCount);

// Compares each hand-written index with its position, so that a function's index can serve
// directly as a subscript of gChartFunctions.
constexpr bool IndexesFollowRows() {
  for (int row = 0; row < kChartFunctionCount; ++row)
    if (gChartFunctions[row].index != row) return false;
  return true;
}
// A swapped, repeated or skipped row number fails here at compile time instead of reaching the
// wrong function at run time.
static_assert(IndexesFollowRows());

// Kinds and flags of the constants.
constexpr uint32_t kKindInteger = 0x10;  // integer
// Used by grPie3D, grColumn3D, grVertical and grHorizontal. It is the integer kind 0x10 with bit
// 0x02 added.
constexpr uint32_t kKind12 = 0x12;
// Used by the two axis constants, grXCoordinate and grYCoordinate: 0x10 with bit 0x100 added.
constexpr uint32_t kKind110 = 0x110;
constexpr uint32_t kKind18 = 0x18;
// The kinds with bit 0x200, this one and kKind218, appear just in rows flagged kNoValue; the rows
// that carry a value use kinds without that bit.
constexpr uint32_t kKind210 = 0x210;
constexpr uint32_t kKind218 = 0x218;
constexpr uint32_t kValued = 0x806;
// The value column of such a row is a filler 0 and has no meaning. Bit 0x800, present in kValued
// and kAddressed, is what separates the rows whose value may be read.
constexpr uint32_t kNoValue = 0x6;
// kValued plus bit 0x400: the value column then holds the address of the value, not the value.
// Reading it as a plain integer would yield a pointer.
constexpr uint32_t kAddressed = 0xC06;

}  // namespace

// The constant table stores the address of this double, so it needs static storage and has to
// outlive each use of the table. A real does not go through the integer value column without
// losing its type, hence the detour by address.
const double kValueNotFound = -2000000.0;

// Values are unique only within the group a function expects: grPie, grNone and grShowValue are
// all 0, and grXValue and grMinValue are both 2. A value can thus not be turned back into a name
// without knowing the argument it was passed for. The reinterpret_cast in the grValueNotFound row
// is not allowed in a constant expression, so this table is const and not constexpr.
const ConstantEntry gChartConstants[] = {
    {"grSecteur", "grPie", kKindInteger, 0, kValued},
    {"grHisto", "grColumn", kKindInteger, 1, kValued},
    {"grCourbe", "grCurve", kKindInteger, 2, kValued},
    {"grSecteur3D", "grPie3D", kKind12, 3, kValued},
    {"grHisto3D", "grColumn3D", kKind12, 4, kValued},
    {"grNuage", "grScatter", kKindInteger, 5, kValued},
    {"grSans", "grNone", kKindInteger, 0, kValued},
    {"grADroite", "grAtRight", kKindInteger, 1, kValued},
    {"grAGauche", "grAtLeft", kKindInteger, 2, kValued},
    {"grEnHaut", "grAtTop", kKindInteger, 3, kValued},
    {"grEnBas", "grAtBottom", kKindInteger, 4, kValued},
    {"grAfficheValeur", "grShowValue", kKindInteger, 0, kValued},
    {"grAffichePourcentage", "grShowPercent", kKindInteger, 1, kValued},
    {"grAfficheEtiquette", "grShowLabel", kKindInteger, 2, kValued},
    {"grVertical", "grVertical", kKind12, 0, kValued},
    {"grHorizontal", "grHorizontal", kKind12, 1, kValued},
    {"grChandelier", "grCandleStick", kKindInteger, 6, kValued},
    {"grBarCharts", "grBarCharts", kKindInteger, 7, kValued},
    {"grMinMax", "grMinMax", kKindInteger, 8, kValued},
    {"grHistoEmpil\xe9", "grColumnStacked", kKindInteger, 9, kValued},
    {"grAbscisse", "grXCoordinate", kKind110, 1, kValued},
    {"grOrdonn\xe9" "e", "grYCoordinate", kKind110, 0, kValued},
    {"grMasqueValeur", "grMaskValue", kKindInteger, 0, kValued},
    {"grMasquePourcentage", "grMaskPercent", kKindInteger, 1, kValued},
    {"grAfficheValeurSiNulle", "grShowValueIfNull", kKindInteger, 3, kValued},
    {"grBulleActive", "grShowTooltip", kKind210, 0, kNoValue},
    {"grFormatBulle", "grTooltipFormat", kKind218, 0, kNoValue},
    {"grFormatBulleSecteur", "grTooltipFormatPie", kKind218, 0, kNoValue},
    {"grFormatBulleBoursier", "grTooltipFormatStock", kKind218, 0, kNoValue},
    {"grFormatBulleNuage", "grTooltipFormatScatter", kKind218, 0, kNoValue},
    {"grToutesS\xe9" "ries", "grAllSeries", kKind18, 0, kValued},
    {"grSecteurHorizontal", "grHorizontalPie", kKind218, 0, kNoValue},
    {"gr3DSHistoGroup\xe9", "gr3DSColumnClustered", kKind218, 0, kNoValue},
    {"gr3DSHistoEmpil\xe9", "gr3DSColumnStacked", kKind218, 0, kNoValue},
    {"gr3DSHistoProfondeur", "gr3DSColumnDepth", kKind218, 0, kNoValue},
    {"gr3DSHistoCylGroup\xe9", "gr3DSCylinderColClustered", kKind218, 0, kNoValue},
    {"gr3DSHistoCylEmpil\xe9", "gr3DSCylinderColStacked", kKind218, 0, kNoValue},
    {"gr3DSHistoCylProfondeur", "gr3DSCylinderColDepth", kKind218, 0, kNoValue},
    {"gr3DSSecteur", "gr3DSPie", kKind218, 0, kNoValue},
    {"gr3DSAireEmpil\xe9", "gr3DSAreaStacked", kKind218, 0, kNoValue},
    {"gr3DSCourbe", "gr3DSLine", kKind218, 0, kNoValue},
    {"gr3DSAireProfondeur", "gr3DSAreaDepth", kKind218, 0, kNoValue},
    {"gr3DSPropTransparence", "gr3DSPropTransparency", kKind218, 0, kNoValue},
    {"gr3DSPropRotation", "gr3DSPropRotation", kKind218, 0, kNoValue},
    {"gr3DSPropElevation", "gr3DSPropElevation", kKind218, 0, kNoValue},
    {"gr3DSPropDistance", "gr3DSPropDistance", kKind218, 0, kNoValue},
    {"gr3DSPropLumi\xe8" "reX", "gr3DSPropLightX", kKind218, 0, kNoValue},
    {"gr3DSPropLumi\xe8" "reY", "gr3DSPropLightY", kKind218, 0, kNoValue},
    {"gr3DSPropAnimation", "gr3DSPropAnimation", kKind218, 0, kNoValue},
    {"gr3DSPropAutoZoom", "gr3DSPropAutoZoom", kKind218, 0, kNoValue},
    {"gr3DSPropL\xe9" "gendeSuperpos\xe9" "e", "gr3DSPropLegendOverlap", kKind218, 0, kNoValue},
    {"gr3DSPropCouleurPlanX", "gr3DSPropColorPlaneX", kKind218, 0, kNoValue},
    {"gr3DSPropCouleurPlanY", "gr3DSPropColorPlaneY", kKind218, 0, kNoValue},
    {"gr3DSPropCouleurPlanZ", "gr3DSPropColorPlaneZ", kKind218, 0, kNoValue},
    {"gr3DSNuage", "gr3DSScatter", kKind218, 0, kNoValue},
    {"gr3DSMinMax", "gr3DSMinMax", kKind218, 0, kNoValue},
    {"grCouleurAutomatique", "grColorAutomatic", kKindInteger, -1, kValued},
    {"grValeurNonPr\xe9" "sente", "grValueNotFound", kKindInteger,
     reinterpret_cast<intptr_t>(&kValueNotFound), kAddressed},
    {"grProgrammation", "grProgramming", kKindInteger, 0, kValued},
    {"grFonction", "grCallback", kKindInteger, 1, kValued},
    {"grRubrique", "grItem", kKindInteger, 2, kValued},
    {"grTableau", "grTable", kKindInteger, 3, kValued},
    {"grListe", "grListBox", kKindInteger, 4, kValued},
    {"grColonneTable", "grTableColumn", kKindInteger, 5, kValued},
    {"grS\xe9" "rie", "grSeries", kKindInteger, 0, kValued},
    {"grCat\xe9" "gorie", "grCategory", kKindInteger, 1, kValued},
    {"grValeur", "grValue", kKindInteger, 2, kValued},
    {"grValeurX", "grXValue", kKindInteger, 2, kValued},
    {"grValeurMin", "grMinValue", kKindInteger, 2, kValued},
    {"grValeurY", "grYValue", kKindInteger, 3, kValued},
    {"grValeurMax", "grMaxValue", kKindInteger, 3, kValued},
    {"grValeurD\xe9" "but", "grStartValue", kKindInteger, 4, kValued},
    {"grValeurFin", "grEndValue", kKindInteger, 5, kValued},
    {"grMasqueAxe", "grMaskAxis", kKindInteger, 2, kValued},
    {"grCouleurAxe", "grColorAxis", kKindInteger, 0, kValued},
    {"grCouleurAxeRelief", "grColorAxisSide", kKindInteger, 1, kValued},
    {"grCouleurQuadrillage", "grColorGridlines", kKindInteger, 2, kValued},
    {"grCouleurQuadrillageRelief", "grColorGridlinesSide", kKindInteger, 3, kValued},
    {"grCouleurL\xe9" "gende", "grColorLegend", kKindInteger, 4, kValued},
    {"grCouleurL\xe9" "gendeFond", "grColorLegendBackground", kKindInteger, 5, kValued},
    {"grCouleurBordure", "grColorBorder", kKindInteger, 6, kValued},
    {"grCouleurChandelierHaussier", "grColorBullishCandlestick", kKindInteger, 7, kValued},
    {"grAutomaticColor", "grAutomaticColor", kKindInteger, -1, kValued},
};

// The fourth column repeats the row position, 0 to 7, and the last one uses the codes of the
// result types: 0x08 integer, 0x13 string, 0x1F whole value. gChartPropertyAccess follows the same
// order, so a property added or moved here has to be moved there as well.
const PropertyEntry gChartProperties[] = {
    {"CouleurS\xe9" "rie", "SeriesColor", 0, 0, kNumber, 0x08},
    {"L\xe9" "gende", "Legend", 0, 1, kNumber, 0x13},
    {"Epaisseur", "Thickness", 0, 2, kNumber, 0x1F},
    {"MAJAutomatique", "AutoRefresh", 0, 3, kNumber, 0x1F},
    {"BorneMin", "MinValue", 0, 4, kNumber, 0x1F},
    {"BorneMax", "MaxValue", 0, 5, kNumber, 0x1F},
    {"Source", "Source", 0, 6, kNumber, 0x08},
    {"SourceDescription", "SourceDescription", 0, 7, kNumber, 0x13},
};

namespace {
// 0x0C is kReadOnly's 0x04 with 0x08 added, so a test for reading passes on both values and a test
// for writing looks at bit 0x08.
constexpr uint8_t kReadWrite = 0x0C;
constexpr uint8_t kReadOnly = 0x04;
}  // namespace

// Matched to gChartProperties by position alone. The first four, SeriesColor to AutoRefresh, can
// be written; MinValue, MaxValue, Source and SourceDescription are read only. With the fixed
// bound, a forgotten row would become all zero and grant neither access.
const PropertyAccess gChartPropertyAccess[kChartPropertyCount] = {
    {0, kReadWrite, 0}, {0, kReadWrite, 0}, {0, kReadWrite, 0}, {0, kReadWrite, 0},
    {0, kReadOnly, 0},  {0, kReadOnly, 0},  {0, kReadOnly, 0},  {0, kReadOnly, 0},
};

// identifier, message number, code, level
const ErrorDefinition gstErrorDef[] = {
    {chart::kErrorNone, 1990, 0, 2},
    {chart::kErrorDestination, 1322, 0, 3},
    {chart::kErrorDataForType, 1323, 0, 3},
    {chart::kErrorParameter, 1324, 0, 3},
    {chart::kErrorDataCapacity, 1325, 0, 3},
    {chart::kError60005, 0, 0, 3},
    {chart::kErrorNoChart, 1327, 0, 3},
    {chart::kErrorNoFont, 1328, 0, 3},
    {chart::kError60008, 0, 0, 3},
    {chart::kError60009, 0, 0, 2},
    {chart::kError60010, 1324, 0, 3},
    {chart::kErrorThickness, 1324, 0, 3},
    {chart::kErrorPictureKind, 3597, 0, 3},
    {chart::kErrorInternal, 4336, 0, 2},
    {chart::kErrorCallback, 4337, 0, 3},
    {chart::kErrorFile, 4338, 0, 3},
    {chart::kErrorItem, 4339, 0, 3},
    {chart::kErrorField, 4340, 0, 3},
    {chart::kErrorArrayMember, 4341, 0, 3},
    {chart::kErrorArrayColumn, 4342, 0, 3},
    {chart::kErrorArrayKind, 4343, 0, 3},
    {chart::kErrorIndexRange, 4368, 0, 3},
    {chart::kErrorNoProperty, 4393, 0, 3},
    {chart::kErrorOverlayType, 4609, 0, 3},
    {chart::kErrorNoHitInfo, 4691, 0, 2},
    {chart::kErrorHitInfo3D, 4692, 0, 2},
    {chart::kErrorHeldDestination, 4695, 0, 3},
    {chart::kErrorHitInfoType, 4707, 0, 2},
    {chart::kErrorConstant, 2693, 0, 3},
};

// A const object at namespace scope is local to its file by default; extern gives this one
// external linkage so that other files can link to it. The array decays to a pointer here, so its
// length travels separately and kChartErrorCount has to equal the 29 rows above. Message numbers
// do not identify an error: 1324 serves three identifiers, and three others have 0.
extern const ComponentErrorInfo gComponentErrorInfo = {gstErrorDef, kChartErrorCount,
                                                       u"QUILLGRF.DLL", u"1.0"};
