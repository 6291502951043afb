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
// 0x0200 host flags.
enum : uint16_t {
  T = 0x8012,  // text
  I = 0x8008,  // integer
  R = 0x800C,  // real
  B = 0x8001,  // boolean
  s = 0x0012,
  i = 0x0008,
  r = 0x000C,
  b = 0x0001,
  c = 0x0039,  // destination control
  f = 0x0041,  // font description object
  v = 0x001F,  // whole host value
  k = 0x0208,  // integer constant
  m = 0x820C,  // real, second bound
  w = 0x800F,
};

// Result type bytes.
enum : uint8_t { rn = 0x00, rb = 0x01, ri = 0x08, rr = 0x0C, rS = 0x13, rv = 0x1F };

constexpr uint8_t kFurther = kSyntaxFurtherArguments;
constexpr uint8_t kNumber = kChartComponentNumber;

// Syntaxes in table order; a null handler is listed but not available.
constexpr SyntaxEntry kCreate[] = {{&StubCreate_sI, {T, I}, 2, rn},
                                   {&StubCreate_sIb, {T, I, b}, 3, rn}};
constexpr SyntaxEntry kType[] = {{&StubType_sI, {T, I}, 2, rn}, {&StubType_s, {T}, 1, ri}};
constexpr SyntaxEntry kTitle[] = {{&StubTitle_si, {T, i}, 2, rn},
                                  {&StubTitle_ss, {T, s}, 2, rn},
                                  {&StubTitle_ssI, {T, s, I}, 3, rn}};
constexpr SyntaxEntry kDestinationControl[] = {{&StubDestinationControl_sc, {T, c}, 2, rn}};
constexpr SyntaxEntry kDestinationWnd[] = {{nullptr, {T, w, T}, 3, rn}};
constexpr SyntaxEntry kDestinationWMF[] = {{nullptr, {T, T}, 2, rn}};
constexpr SyntaxEntry kAddData[] = {{&StubAddData_sIR, {T, I, R}, 3, rn},
                                    {&StubAddData_sIIR, {T, I, I, R}, 4, rn}};
constexpr SyntaxEntry kSeriesColor[] = {{&StubSeriesColor_sII, {T, I, I}, 3, rn}};
constexpr SyntaxEntry kSeriesLabel[] = {{&StubSeriesLabel_sIs, {T, I, T}, 3, rn}};
constexpr SyntaxEntry kCategoryLabel[] = {{&StubCategoryLabel_sIs, {T, I, T}, 3, rn}};
constexpr SyntaxEntry kLabel[] = {{&StubLabel_sIB, {T, I, B}, 3, rn}};
constexpr SyntaxEntry kLegend[] = {{&StubLegend_sI, {T, I}, 2, rn}};
constexpr SyntaxEntry kGridLines[] = {{&StubGridLines_sBI, {T, B, I}, 3, rn}};
constexpr SyntaxEntry kAxisTitle[] = {{&StubAxisTitle_ssI, {T, T, I}, 3, rn}};
constexpr SyntaxEntry kGraduate[] = {{&StubGraduate_sR, {T, R}, 2, rn},
                                     {&StubGraduate_sRI, {T, R, I}, 3, rn}};
constexpr SyntaxEntry kColumnSpacing[] = {{&StubColumnSpacing_sI, {T, I}, 2, rn}};
constexpr SyntaxEntry kRaised[] = {{&StubRaised_sI, {T, I}, 2, rn}};
constexpr SyntaxEntry kScatterLinkPoint[] = {{&StubScatterLinkPoint_sB, {T, B}, 2, rn}};
constexpr SyntaxEntry kScatterPointSize[] = {{&StubScatterPointSize_sI, {T, I}, 2, rn}};
constexpr SyntaxEntry kScatterAddDataXY[] = {{&StubScatterAddDataXY_sIRR, {T, I, R, R}, 4, rn},
                                             {&StubScatterAddDataXY_sIIRR, {T, I, I, R, R}, 5, rn}};
constexpr SyntaxEntry kPieStartAngle[] = {{nullptr, {T, I}, 2, rn}};
constexpr SyntaxEntry kDraw[] = {{&StubDraw_s, {T}, 1, rn}};
constexpr SyntaxEntry kMenu[] = {{nullptr, {T}, 1, rn}, {nullptr, {T, B}, 2, rn}};
constexpr SyntaxEntry kMenuOption[] = {{nullptr, {T, I, T}, 3, rn}};
constexpr SyntaxEntry kDeleteSeries[] = {{&StubDeleteSeries_s, {T}, 1, rn},
                                         {&StubDeleteSeries_sI, {T, I}, 2, rn}};
constexpr SyntaxEntry kDeleteAll[] = {{&StubDeleteAll_s, {T}, 1, rn}};
constexpr SyntaxEntry kClearPict[] = {{&StubClearPict_s, {T}, 1, rn}};
constexpr SyntaxEntry kWndSize[] = {{nullptr, {T, I, I, I, I}, 5, rn}};
constexpr SyntaxEntry kPrint[] = {{nullptr, {T}, 1, rn}, {nullptr, {T, I, I, I, I}, 5, rn}};
constexpr SyntaxEntry kPiePullOut[] = {{&StubPiePullOut_sII, {T, I, I}, 3, rn}};
constexpr SyntaxEntry kCreateFont[] = {{&StubCreateFont_iiis, {I, I, I, T}, 4, rn},
                                       {&StubCreateFont_iiisi, {I, I, I, T, I}, 5, rn}};
constexpr SyntaxEntry kTitleFont[] = {{&StubTitleFont_sI, {T, I}, 2, rn},
                                      {&StubTitleFont_sf, {T, f}, 2, rn}};
constexpr SyntaxEntry kAxisTitleFont[] = {{&StubAxisTitleFont_sI, {T, I}, 2, rn},
                                          {&StubAxisTitleFont_sf, {T, f}, 2, rn}};
constexpr SyntaxEntry kLegendFont[] = {{&StubLegendFont_sI, {T, I}, 2, rn},
                                       {&StubLegendFont_sf, {T, f}, 2, rn}};
constexpr SyntaxEntry kLabelFont[] = {{&StubLabelFont_sI, {T, I}, 2, rn},
                                      {&StubLabelFont_sf, {T, f}, 2, rn}};
constexpr SyntaxEntry kOrigin[] = {{&StubOrigin_sR, {T, R}, 2, rn},
                                   {&StubOrigin_sRR, {T, R, m}, 3, rn},
                                   {&StubOrigin_sRRI, {T, R, m, I}, 4, rn}};
constexpr SyntaxEntry kExist[] = {{&StubExist_s, {T}, 1, rb}};
constexpr SyntaxEntry kIncreaseData[] = {{&StubIncreaseData_siir, {T, i, i, r}, 4, rn}};
constexpr SyntaxEntry kSaveEMF[] = {{nullptr, {T, T}, 2, rb}};
constexpr SyntaxEntry kStockAddData[] = {{&StubStockAddData_sIIRRRR, {T, I, I, R, R, R, R}, 7, rn},
                                         {&StubStockAddData_sIRRRR, {T, I, R, R, R, R}, 6, rn}};
constexpr SyntaxEntry kDestinationEMF[] = {{nullptr, {T, T}, 2, rn}};
constexpr SyntaxEntry kSmoothing[] = {{&StubSmoothing_sB, {T, B}, 2, rn}};
constexpr SyntaxEntry kDestinationBMP[] = {{&StubDestinationBMP_ss, {T, T}, 2, rn}};
constexpr SyntaxEntry kSaveWMF[] = {{nullptr, {T, T}, 2, rb}};
constexpr SyntaxEntry kSaveBMP[] = {{&StubSaveBMP_ss, {T, T}, 2, rb}};
constexpr SyntaxEntry kGradient[] = {{&StubGradient_sB, {T, B}, 2, rn}};
constexpr SyntaxEntry kOrientation[] = {{&StubOrientation_s, {T}, 1, rn},
                                        {&StubOrientation_sI, {T, I}, 2, rn},
                                        {&StubOrientation_sII, {T, I, I}, 3, rn},
                                        {&StubOrientation_sIII, {T, I, I, I}, 4, rn}};
constexpr SyntaxEntry kScatterSeriesLabel[] = {{&StubScatterSeriesLabel_sIs, {T, I, T}, 3, rn}};
constexpr SyntaxEntry kScatterSeriesColor[] = {{&StubScatterSeriesColor_sII, {T, I, I}, 3, rn}};
constexpr SyntaxEntry kMask[] = {{&StubMask_sIs, {s, k, s}, 3, rn}};
constexpr SyntaxEntry kTooltip[] = {{nullptr, {s, i, v}, 3, rn}, {nullptr, {s, i}, 2, rv}};
constexpr SyntaxEntry kImageSize[] = {{nullptr, {T, I, I, I, I}, 5, rn}};
constexpr SyntaxEntry kLineThickness[] = {{&StubLineThickness_sii, {s, i, i}, 3, rn},
                                          {&StubLineThickness_si, {s, i}, 2, ri}};
constexpr SyntaxEntry k3DSParameter[] = {{nullptr, {s, i, v}, 3, rn}, {nullptr, {s, i}, 2, rv}};
constexpr SyntaxEntry kSaveParameter[] = {{&StubSaveParameter_s, {s}, 1, rS}};
constexpr SyntaxEntry kLoadParameter[] = {{&StubLoadParameter_ss, {s, T}, 2, rb}};
constexpr SyntaxEntry kAutoRefreshSeries[] = {{&StubAutoRefreshSeries_sI, {T, I}, 2, rb},
                                              {&StubAutoRefreshSeries_sIb, {T, I, b}, 3, rn}};
constexpr SyntaxEntry kSourceSeries[] = {{&StubSourceSeries_sIi, {T, I, i}, 3 | kFurther, rb}};
constexpr SyntaxEntry kOverlayChart[] = {{&StubOverlayChart_ss, {s, s}, 2, rb}};
constexpr SyntaxEntry kInfoXY[] = {{&StubInfoXY_siii, {T, i, i, i}, 4, rv},
                                   {&StubInfoXY_si, {T, i}, 2, rv}};
constexpr SyntaxEntry kSourceCategoryLabel[] = {{&StubSourceCategoryLabel_si, {T, i}, 2 | kFurther, rb}};
constexpr SyntaxEntry kAutoRefreshCategoryLabel[] = {{&StubAutoRefreshCategoryLabel_s, {T}, 1, rb},
                                                     {&StubAutoRefreshCategoryLabel_sb, {T, b}, 2, rn}};
constexpr SyntaxEntry kInfoX[] = {{&StubInfoX_si, {T, i}, 2, rr}};
constexpr SyntaxEntry kColor[] = {{&StubColor_sI, {T, k}, 2, ri}, {&StubColor_sII, {T, k, i}, 3, ri}};

template <size_t N>
constexpr uint8_t CountOf(const SyntaxEntry (&)[N]) {
  return static_cast<uint8_t>(N);
}

constexpr uint32_t kFlags = 0x28400;
constexpr uint32_t kFlagsHidden = 0x28618;  // functions the component does not serve

#define F(row, french, english, flags, syntaxes) \
  {french, english, flags, row, kNumber, CountOf(syntaxes), syntaxes}

}  // namespace

constexpr FunctionEntry gChartFunctions[kChartFunctionCount] = {
    F(0, "grCr\xe9" "e", "grCreate", kFlags, kCreate),
    F(1, "grType", "grType", kFlags, kType),
    F(2, "grTitre", "grTitle", kFlags, kTitle),
    F(3, "grDestinationChamp", "grDestinationControl", kFlags, kDestinationControl),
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

constexpr int SyntaxTotal() {
  int n = 0;
  for (const FunctionEntry& entry : gChartFunctions) n += entry.overloadCount;
  return n;
}
static_assert(SyntaxTotal() == kChartSyntaxCount);

constexpr bool IndexesFollowRows() {
  for (int row = 0; row < kChartFunctionCount; ++row)
    if (gChartFunctions[row].index != row) return false;
  return true;
}
static_assert(IndexesFollowRows());

// Kinds and flags of the constants.
constexpr uint32_t K = 0x10;       // integer
constexpr uint32_t K12 = 0x12;
constexpr uint32_t K110 = 0x110;
constexpr uint32_t K18 = 0x18;
constexpr uint32_t K210 = 0x210;
constexpr uint32_t K218 = 0x218;
constexpr uint32_t kValued = 0x806;
constexpr uint32_t kNoValue = 0x6;
constexpr uint32_t kAddressed = 0xC06;

}  // namespace

const double gValueNotFound = -2000000.0;

const ConstantEntry gChartConstants[] = {
    {"grSecteur", "grPie", K, 0, kValued},
    {"grHisto", "grColumn", K, 1, kValued},
    {"grCourbe", "grCurve", K, 2, kValued},
    {"grSecteur3D", "grPie3D", K12, 3, kValued},
    {"grHisto3D", "grColumn3D", K12, 4, kValued},
    {"grNuage", "grScatter", K, 5, kValued},
    {"grSans", "grNone", K, 0, kValued},
    {"grADroite", "grAtRight", K, 1, kValued},
    {"grAGauche", "grAtLeft", K, 2, kValued},
    {"grEnHaut", "grAtTop", K, 3, kValued},
    {"grEnBas", "grAtBottom", K, 4, kValued},
    {"grAfficheValeur", "grShowValue", K, 0, kValued},
    {"grAffichePourcentage", "grShowPercent", K, 1, kValued},
    {"grAfficheEtiquette", "grShowLabel", K, 2, kValued},
    {"grVertical", "grVertical", K12, 0, kValued},
    {"grHorizontal", "grHorizontal", K12, 1, kValued},
    {"grChandelier", "grCandleStick", K, 6, kValued},
    {"grBarCharts", "grBarCharts", K, 7, kValued},
    {"grMinMax", "grMinMax", K, 8, kValued},
    {"grHistoEmpil\xe9", "grColumnStacked", K, 9, kValued},
    {"grAbscisse", "grXCoordinate", K110, 1, kValued},
    {"grOrdonn\xe9" "e", "grYCoordinate", K110, 0, kValued},
    {"grMasqueValeur", "grMaskValue", K, 0, kValued},
    {"grMasquePourcentage", "grMaskPercent", K, 1, kValued},
    {"grAfficheValeurSiNulle", "grShowValueIfNull", K, 3, kValued},
    {"grBulleActive", "grShowTooltip", K210, 0, kNoValue},
    {"grFormatBulle", "grTooltipFormat", K218, 0, kNoValue},
    {"grFormatBulleSecteur", "grTooltipFormatPie", K218, 0, kNoValue},
    {"grFormatBulleBoursier", "grTooltipFormatStock", K218, 0, kNoValue},
    {"grFormatBulleNuage", "grTooltipFormatScatter", K218, 0, kNoValue},
    {"grToutesS\xe9" "ries", "grAllSeries", K18, 0, kValued},
    {"grSecteurHorizontal", "grHorizontalPie", K218, 0, kNoValue},
    {"gr3DSHistoGroup\xe9", "gr3DSColumnClustered", K218, 0, kNoValue},
    {"gr3DSHistoEmpil\xe9", "gr3DSColumnStacked", K218, 0, kNoValue},
    {"gr3DSHistoProfondeur", "gr3DSColumnDepth", K218, 0, kNoValue},
    {"gr3DSHistoCylGroup\xe9", "gr3DSCylinderColClustered", K218, 0, kNoValue},
    {"gr3DSHistoCylEmpil\xe9", "gr3DSCylinderColStacked", K218, 0, kNoValue},
    {"gr3DSHistoCylProfondeur", "gr3DSCylinderColDepth", K218, 0, kNoValue},
    {"gr3DSSecteur", "gr3DSPie", K218, 0, kNoValue},
    {"gr3DSAireEmpil\xe9", "gr3DSAreaStacked", K218, 0, kNoValue},
    {"gr3DSCourbe", "gr3DSLine", K218, 0, kNoValue},
    {"gr3DSAireProfondeur", "gr3DSAreaDepth", K218, 0, kNoValue},
    {"gr3DSPropTransparence", "gr3DSPropTransparency", K218, 0, kNoValue},
    {"gr3DSPropRotation", "gr3DSPropRotation", K218, 0, kNoValue},
    {"gr3DSPropElevation", "gr3DSPropElevation", K218, 0, kNoValue},
    {"gr3DSPropDistance", "gr3DSPropDistance", K218, 0, kNoValue},
    {"gr3DSPropLumi\xe8" "reX", "gr3DSPropLightX", K218, 0, kNoValue},
    {"gr3DSPropLumi\xe8" "reY", "gr3DSPropLightY", K218, 0, kNoValue},
    {"gr3DSPropAnimation", "gr3DSPropAnimation", K218, 0, kNoValue},
    {"gr3DSPropAutoZoom", "gr3DSPropAutoZoom", K218, 0, kNoValue},
    {"gr3DSPropL\xe9" "gendeSuperpos\xe9" "e", "gr3DSPropLegendOverlap", K218, 0, kNoValue},
    {"gr3DSPropCouleurPlanX", "gr3DSPropColorPlaneX", K218, 0, kNoValue},
    {"gr3DSPropCouleurPlanY", "gr3DSPropColorPlaneY", K218, 0, kNoValue},
    {"gr3DSPropCouleurPlanZ", "gr3DSPropColorPlaneZ", K218, 0, kNoValue},
    {"gr3DSNuage", "gr3DSScatter", K218, 0, kNoValue},
    {"gr3DSMinMax", "gr3DSMinMax", K218, 0, kNoValue},
    {"grCouleurAutomatique", "grColorAutomatic", K, -1, kValued},
    {"grValeurNonPr\xe9" "sente", "grValueNotFound", K, reinterpret_cast<intptr_t>(&gValueNotFound),
     kAddressed},
    {"grProgrammation", "grProgramming", K, 0, kValued},
    {"grFonction", "grCallback", K, 1, kValued},
    {"grRubrique", "grItem", K, 2, kValued},
    {"grTableau", "grTable", K, 3, kValued},
    {"grListe", "grListBox", K, 4, kValued},
    {"grColonneTable", "grTableColumn", K, 5, kValued},
    {"grS\xe9" "rie", "grSeries", K, 0, kValued},
    {"grCat\xe9" "gorie", "grCategory", K, 1, kValued},
    {"grValeur", "grValue", K, 2, kValued},
    {"grValeurX", "grXValue", K, 2, kValued},
    {"grValeurMin", "grMinValue", K, 2, kValued},
    {"grValeurY", "grYValue", K, 3, kValued},
    {"grValeurMax", "grMaxValue", K, 3, kValued},
    {"grValeurD\xe9" "but", "grStartValue", K, 4, kValued},
    {"grValeurFin", "grEndValue", K, 5, kValued},
    {"grMasqueAxe", "grMaskAxis", K, 2, kValued},
    {"grCouleurAxe", "grColorAxis", K, 0, kValued},
    {"grCouleurAxeRelief", "grColorAxisSide", K, 1, kValued},
    {"grCouleurQuadrillage", "grColorGridlines", K, 2, kValued},
    {"grCouleurQuadrillageRelief", "grColorGridlinesSide", K, 3, kValued},
    {"grCouleurL\xe9" "gende", "grColorLegend", K, 4, kValued},
    {"grCouleurL\xe9" "gendeFond", "grColorLegendBackground", K, 5, kValued},
    {"grCouleurBordure", "grColorBorder", K, 6, kValued},
    {"grCouleurChandelierHaussier", "grColorBullishCandlestick", K, 7, kValued},
    {"grAutomaticColor", "grAutomaticColor", K, -1, kValued},
};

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
constexpr uint8_t kReadWrite = 0x0C;
constexpr uint8_t kReadOnly = 0x04;
}  // namespace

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

extern const ComponentErrorInfo gComponentErrorInfo = {gstErrorDef, kChartErrorCount,
                                                       u"QUILLGRF.DLL", u"1.0"};
