%{
// The grammar of the Illustrator reader: page content item by item up to the
// first page trailer after at least one item. The actions build paths,
// colours and gradients on the reader being run.

#include "IM_AiGrammar.h"
#include "IM_ColorPalette.h"
#include "IM_IllustratorAi.h"

#include <cstdlib>

namespace {

IM_IllustratorAi* AiReader()
{
    return IM_IllustratorAi::g_pIMAiObj;
}

unsigned char AiByte(double component)
{
    return IM_IllustratorAi::ColorByte(component);
}

void AiCmyk(IM_IllustratorAi::eColorStyle style, double c, double m, double y, double k)
{
    const IM_CMYK cmyk(AiByte(c), AiByte(m), AiByte(y), AiByte(k));
    if (AiReader())
        AiReader()->SetColor(style, &cmyk, nullptr);
}

void AiCmykRgb(IM_IllustratorAi::eColorStyle style, double c, double m, double y, double k, double r, double g,
               double b)
{
    const IM_CMYK cmyk(AiByte(c), AiByte(m), AiByte(y), AiByte(k));
    const CM_Rgba rgba(AiByte(r), AiByte(g), AiByte(b), 255);
    if (AiReader())
        AiReader()->SetColor(style, &cmyk, &rgba);
}

void AiRgb(IM_IllustratorAi::eColorStyle style, double r, double g, double b)
{
    const CM_Rgba rgba(AiByte(r), AiByte(g), AiByte(b), 255);
    if (AiReader())
        AiReader()->SetColor(style, &rgba);
}

void AiPoint(double x, double y, bool onCurve)
{
    if (AiReader())
        AiReader()->InsertPointIntoPath(x, y, onCurve);
}

void AiClose(int lineType, bool fill)
{
    if (!AiReader())
        return;
    AiReader()->SetLineType(lineType);
    AiReader()->AddCurveToList(fill, true);
}

void yyerror(const char*) {}

constexpr auto kAiStroke = IM_IllustratorAi::eStrokeColor;
constexpr auto kAiFill = IM_IllustratorAi::eFillColor;

} // namespace
%}

%define parse.error simple
%union {
    float number;
    char* text;
}

%token INTEGER 257
%token <number> FLOAT 258
%token <text> PCHAR 259
%token DOUBLE 260
%token BEGIN_LAYER_TAG 261
%token END_LAYER_TAG 262
%token LB 263
%token BEGIN_LAYER 264
%token END_LAYER 265
%token PAGE_TRAILER 266
%token GRAY_TINT_STROKE 267
%token GRAY_TINT_FILL 268
%token LINE_TO_l 269
%token LINE_WIDTH 270
%token FILL_RULE 271
%token LINE_TO_L 272
%token NEW_PATH 273
%token CLOSE_PATH 274
%token BEGIN_GRAD 275
%token GRAD_DATA 276
%token FILL_COLOR 277
%token CONTOUR_COLOR 278
%token MOVE_TO 279
%token CLOSE 280
%token CURVE_TO_c 281
%token CURVE_TO_C 282
%token CURVE_TO_v 283
%token CURVE_TO_y 284
%token FILL_COLOR_RGB 285
%token CONTOUR_COLOR_RGB 286
%token CLOSE_S 287
%token GROUP 288
%token UNGROUP 289

%destructor { std::free($$); } <text>

%start content

%%

/* Left-recursive, so that the stack stays flat however many items come
   before the trailer. */
content
    : %empty
    | items PAGE_TRAILER { YYACCEPT; }
    ;

items
    : layerInfo
    | items layerInfo
    ;

layerInfo
    : colorInfo
    | bezierInfo
    | NEW_PATH
    | fillRule
    | setLineWidth
    | CLOSE_PATH
    | group
    | junkText
    | layerEnd
    | layerBegin
    ;

layerBegin : BEGIN_LAYER_TAG BEGIN_LAYER ;
layerEnd : END_LAYER END_LAYER_TAG ;

colorInfo
    : FLOAT FLOAT FLOAT FLOAT CONTOUR_COLOR { AiCmyk(kAiStroke, $1, $2, $3, $4); }
    | FLOAT FLOAT FLOAT FLOAT PCHAR FLOAT CONTOUR_COLOR
      { std::free($5); AiCmyk(kAiStroke, $1 * (1 - $6), $2 * (1 - $6), $3 * (1 - $6), $4 * (1 - $6)); }
    | FLOAT FLOAT FLOAT FLOAT FILL_COLOR { AiCmyk(kAiFill, $1, $2, $3, $4); }
    | FLOAT FLOAT FLOAT FLOAT PCHAR FLOAT FILL_COLOR
      { std::free($5); AiCmyk(kAiFill, $1 * (1 - $6), $2 * (1 - $6), $3 * (1 - $6), $4 * (1 - $6)); }
    | FLOAT FLOAT FLOAT FLOAT FLOAT FLOAT FLOAT FILL_COLOR_RGB { AiCmykRgb(kAiFill, $1, $2, $3, $4, $5, $6, $7); }
    | FLOAT FLOAT FLOAT FILL_COLOR_RGB { AiRgb(kAiFill, $1, $2, $3); }
    | FLOAT FLOAT FLOAT FLOAT FLOAT FLOAT FLOAT CONTOUR_COLOR_RGB { AiCmykRgb(kAiStroke, $1, $2, $3, $4, $5, $6, $7); }
    | FLOAT FLOAT FLOAT CONTOUR_COLOR_RGB { AiRgb(kAiStroke, $1, $2, $3); }
    | FLOAT GRAY_TINT_FILL { AiCmyk(kAiFill, 0, 0, 0, 1 - $1); }
    | FLOAT GRAY_TINT_STROKE { AiCmyk(kAiStroke, 0, 0, 0, 1 - $1); }
    | FLOAT FLOAT FLOAT FLOAT PCHAR FLOAT FLOAT FILL_COLOR { std::free($5); AiCmyk(kAiFill, $1, $2, $3, $4); }
    | FLOAT FLOAT FLOAT FLOAT PCHAR FLOAT FLOAT CONTOUR_COLOR { std::free($5); AiCmyk(kAiStroke, $1, $2, $3, $4); }
    ;

bezierInfo
    : FLOAT FLOAT MOVE_TO
      {
          if (AiReader()) {
              AiReader()->ClearPath();
              AiReader()->InsertPointIntoPath($1, $2, true);
          }
      }
      points gradient close
    ;

gradient
    : BEGIN_GRAD gradientdata
    | %empty
    ;

gradientdata
    : FLOAT PCHAR FLOAT FLOAT FLOAT FLOAT FLOAT FLOAT FLOAT FLOAT FLOAT FLOAT GRAD_DATA
      {
          if (AiReader())
              AiReader()->ProcessGradient($2, $3, $4, $5, $6, GR_Vector2d($7, $8), GR_Vector2d($9, $10),
                                          GR_Point2d($11, $12));
          std::free($2);
      }
    ;

close
    : CLOSE { AiClose(4, true); }
    | CLOSE_S { AiClose(4, false); }
    | NEW_PATH { }
    | CLOSE_PATH { AiClose(0, true); }
    ;

points
    : points bezierPoint
    | points rectPoint
    | %empty
    ;

bezierPoint
    : FLOAT FLOAT FLOAT FLOAT FLOAT FLOAT CURVE_TO_c { AiPoint($1, $2, false); AiPoint($3, $4, false); AiPoint($5, $6, true); }
    | FLOAT FLOAT LINE_TO_l { AiPoint($1, $2, true); }
    | FLOAT FLOAT FLOAT FLOAT CURVE_TO_v
      {
          if (AiReader())
              AiReader()->RepeatPointOnPath(false);
          AiPoint($1, $2, false);
          AiPoint($3, $4, true);
      }
    | FLOAT FLOAT FLOAT FLOAT CURVE_TO_y { AiPoint($1, $2, false); AiPoint($3, $4, false); AiPoint($3, $4, true); }
    ;

rectPoint
    : FLOAT FLOAT LINE_TO_L { AiPoint($1, $2, true); }
    | FLOAT FLOAT FLOAT FLOAT FLOAT FLOAT CURVE_TO_C { AiPoint($1, $2, false); AiPoint($3, $4, false); AiPoint($5, $6, true); }
    ;

setLineWidth : FLOAT LINE_WIDTH { if (AiReader()) AiReader()->SetLineWidth($1); } ;
fillRule : FLOAT FILL_RULE ;
group
    : GROUP { if (AiReader()) AiReader()->SetCompound(true); }
    | UNGROUP { if (AiReader()) AiReader()->SetCompound(false); }
    ;
junkText : PCHAR { std::free($1); } ;

%%
