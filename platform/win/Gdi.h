#pragma once
// GDI drawing: device contexts of windows, memory bitmaps, the screen,
// printers and enhanced metafiles; pens, brushes, fonts and bitmaps; lines,
// shapes, text, blits and alpha blending; clipping, mapping modes, world
// transforms and right-to-left mirroring. Names, numbers and semantics are
// those of Windows; the pixels come from cairo and the text from pango.
//
// Text is UTF-8. Where Windows counts characters of a string (TextOut,
// DrawText, GetTextExtentPoint32) the count here is in bytes of the UTF-8
// text (-1 for DrawText: up to the terminating zero); where it returns
// per-character results (GetTextExtentExPoint) those are per code point.
//
// Bad input fails as in Windows: a null or deleted DC or object gives 0,
// FALSE, CLR_INVALID or GDI_ERROR and sets the last error; nothing crashes.

#include "platform/win/GdiObjects.h"
#include "platform/win/Regions.h"
#include "platform/win/WinTypes.h"

namespace vx {

// ---------------------------------------------------------------------------
// Errors and stock objects

constexpr DWORD GDI_ERROR = 0xFFFFFFFF;
// What SelectObject gives for a region on a bad DC.
inline const HGDIOBJ HGDI_ERROR = reinterpret_cast<HGDIOBJ>(~UINT_PTR(0));

constexpr Integer WHITE_BRUSH = 0;
constexpr Integer LTGRAY_BRUSH = 1;
constexpr Integer GRAY_BRUSH = 2;
constexpr Integer DKGRAY_BRUSH = 3;
constexpr Integer BLACK_BRUSH = 4;
constexpr Integer NULL_BRUSH = 5;
constexpr Integer HOLLOW_BRUSH = NULL_BRUSH;
constexpr Integer WHITE_PEN = 6;
constexpr Integer BLACK_PEN = 7;
constexpr Integer NULL_PEN = 8;
constexpr Integer OEM_FIXED_FONT = 10;
constexpr Integer ANSI_FIXED_FONT = 11;
constexpr Integer ANSI_VAR_FONT = 12;
constexpr Integer SYSTEM_FONT = 13;
constexpr Integer DEVICE_DEFAULT_FONT = 14;
constexpr Integer DEFAULT_PALETTE = 15;
constexpr Integer SYSTEM_FIXED_FONT = 16;
constexpr Integer DEFAULT_GUI_FONT = 17;
constexpr Integer DC_BRUSH = 18;
constexpr Integer DC_PEN = 19;

HGDIOBJ GetStockObject(Integer Index);
// Selects Obj (pen, brush, font, bitmap; a region sets the clip region and
// returns its complexity as a handle value) and returns the previous one;
// nullptr for a bad DC or object, HGDI_ERROR for a region on a bad DC.
HGDIOBJ SelectObject(HDC DC, HGDIOBJ Obj);
// OBJ_PEN, OBJ_BRUSH, OBJ_FONT, OBJ_BITMAP or OBJ_PAL.
HGDIOBJ GetCurrentObject(HDC DC, UINT Type);
// Copies the object's description: LOGPEN or EXTLOGPEN, LOGBRUSH, LOGFONT,
// BITMAP or DIBSECTION, a palette's entry count (WORD). With Buffer nullptr
// returns the size needed; 0 on failure.
Integer GetObject(HGDIOBJ Obj, Integer Size, void* Buffer);

// ---------------------------------------------------------------------------
// Device contexts

// Windows' GetDeviceCaps indexes.
constexpr Integer DRIVERVERSION = 0;
constexpr Integer TECHNOLOGY = 2;
constexpr Integer HORZSIZE = 4;
constexpr Integer VERTSIZE = 6;
constexpr Integer HORZRES = 8;
constexpr Integer VERTRES = 10;
constexpr Integer BITSPIXEL = 12;
constexpr Integer PLANES = 14;
constexpr Integer NUMBRUSHES = 16;
constexpr Integer NUMPENS = 18;
constexpr Integer NUMFONTS = 22;
constexpr Integer NUMCOLORS = 24;
constexpr Integer CURVECAPS = 28;
constexpr Integer LINECAPS = 30;
constexpr Integer POLYGONALCAPS = 32;
constexpr Integer TEXTCAPS = 34;
constexpr Integer CLIPCAPS = 36;
constexpr Integer RASTERCAPS = 38;
constexpr Integer ASPECTX = 40;
constexpr Integer ASPECTY = 42;
constexpr Integer ASPECTXY = 44;
constexpr Integer LOGPIXELSX = 88;
constexpr Integer LOGPIXELSY = 90;
constexpr Integer SIZEPALETTE = 104;
constexpr Integer NUMRESERVED = 106;
constexpr Integer COLORRES = 108;
constexpr Integer PHYSICALWIDTH = 110;
constexpr Integer PHYSICALHEIGHT = 111;
constexpr Integer PHYSICALOFFSETX = 112;
constexpr Integer PHYSICALOFFSETY = 113;
constexpr Integer SCALINGFACTORX = 114;
constexpr Integer SCALINGFACTORY = 115;
constexpr Integer VREFRESH = 116;
constexpr Integer DESKTOPVERTRES = 117;
constexpr Integer DESKTOPHORZRES = 118;
constexpr Integer BLTALIGNMENT = 119;
constexpr Integer SHADEBLENDCAPS = 120;
// TECHNOLOGY answers.
constexpr Integer DT_PLOTTER = 0;
constexpr Integer DT_RASDISPLAY = 1;
constexpr Integer DT_RASPRINTER = 2;
constexpr Integer DT_METAFILE = 5;
// RASTERCAPS bits.
constexpr Integer RC_BITBLT = 0x0001;
constexpr Integer RC_BITMAP64 = 0x0008;
constexpr Integer RC_DI_BITMAP = 0x0080;
constexpr Integer RC_DIBTODEV = 0x0200;
constexpr Integer RC_STRETCHBLT = 0x0800;
constexpr Integer RC_STRETCHDIB = 0x2000;
// SHADEBLENDCAPS bits.
constexpr Integer SB_CONST_ALPHA = 0x01;
constexpr Integer SB_PIXEL_ALPHA = 0x02;
constexpr Integer SB_PREMULT_ALPHA = 0x04;

// A memory DC with a 1 x 1 monochrome bitmap, compatible with DC (nullptr:
// the screen).
HDC CreateCompatibleDC(HDC DC);
// Driver "DISPLAY" (or nullptr with Device "DISPLAY") gives a DC of the
// whole screen; any other driver a printer DC (see DEVMODE and StartDoc).
// The screen DC (this one, GetDC(nullptr), GetWindowDC(GetDesktopWindow()))
// draws above every window, as drag images and rubber bands do; what it
// drew goes where a window paints again. Reading from it (GetPixel, BitBlt
// from it) gives the screen as it shows.
struct DEVMODE;
HDC CreateDC(LPCSTR Driver, LPCSTR Device, LPCSTR Output, const DEVMODE* InitData);
// An information context: as CreateDC, for metrics only (drawing is ignored).
HDC CreateIC(LPCSTR Driver, LPCSTR Device, LPCSTR Output, const DEVMODE* InitData);
// For DCs of CreateCompatibleDC, CreateDC and CreateIC (window DCs are
// released with ReleaseDC).
BOOL DeleteDC(HDC DC);
// The level of the saved state (1 for the first), 0 on failure.
Integer SaveDC(HDC DC);
// A positive level restores that one, a negative one counts back from the
// last saved; the states above it are dropped.
BOOL RestoreDC(HDC DC, Integer SavedDC);
Integer GetDeviceCaps(HDC DC, Integer Index);
// Waits for nothing: drawing is done when the call returns.
BOOL GdiFlush();
// Drawing is never batched here; the limit is only kept (0 is the default)
// and the previous one returned.
DWORD GdiSetBatchLimit(DWORD Limit);
DWORD GdiGetBatchLimit();
COLORREF SetDCBrushColor(HDC DC, COLORREF Color);
COLORREF GetDCBrushColor(HDC DC);
COLORREF SetDCPenColor(HDC DC, COLORREF Color);
COLORREF GetDCPenColor(HDC DC);

// Printer DCs: the page goes to a PDF file (DOCINFO's output or the
// CreateDC output name).
constexpr Integer CCHDEVICENAME_DM = 32;
constexpr DWORD DM_ORIENTATION = 0x00000001;
constexpr DWORD DM_PAPERSIZE = 0x00000002;
constexpr DWORD DM_PAPERLENGTH = 0x00000004;
constexpr DWORD DM_PAPERWIDTH = 0x00000008;
constexpr DWORD DM_COPIES = 0x00000100;
constexpr DWORD DM_PRINTQUALITY = 0x00000400;
constexpr DWORD DM_YRESOLUTION = 0x00002000;
constexpr SHORT DMORIENT_PORTRAIT = 1;
constexpr SHORT DMORIENT_LANDSCAPE = 2;
constexpr SHORT DMPAPER_LETTER = 1;
constexpr SHORT DMPAPER_LEGAL = 5;
constexpr SHORT DMPAPER_A3 = 8;
constexpr SHORT DMPAPER_A4 = 9;
constexpr SHORT DMPAPER_A5 = 11;

// The part of Windows' DEVMODE that printer DCs read.
struct DEVMODE {
  char dmDeviceName[CCHDEVICENAME_DM] = {};
  DWORD dmFields = 0;
  SHORT dmOrientation = DMORIENT_PORTRAIT;
  SHORT dmPaperSize = DMPAPER_A4;
  // Tenths of a millimetre; used with DM_PAPERLENGTH / DM_PAPERWIDTH.
  SHORT dmPaperLength = 0;
  SHORT dmPaperWidth = 0;
  SHORT dmCopies = 1;
  // Dots per inch (DM_PRINTQUALITY / DM_YRESOLUTION); 600 by default.
  SHORT dmPrintQuality = 600;
  SHORT dmYResolution = 600;
  // Linux addition: a printer that prints to the sheet's edges, without the
  // unprintable margin (PHYSICALOFFSETX and PHYSICALOFFSETY answer 0).
  bool dmBorderless = false;
  // Linux addition: the unprintable margins the printer reports, in tenths
  // of a millimetre, on the left and right and on the top and bottom of the
  // portrait sheet; -1 keeps the standard ones.
  SHORT dmMarginX = -1;
  SHORT dmMarginY = -1;
};

struct DOCINFO {
  Integer cbSize = sizeof(DOCINFO);
  LPCSTR lpszDocName = nullptr;
  LPCSTR lpszOutput = nullptr;
  LPCSTR lpszDatatype = nullptr;
  DWORD fwType = 0;
};
// A job id (> 0), or SP_ERROR.
constexpr Integer SP_ERROR = -1;
Integer StartDoc(HDC DC, const DOCINFO* Info);
Integer StartPage(HDC DC);
Integer EndPage(HDC DC);
Integer EndDoc(HDC DC);
Integer AbortDoc(HDC DC);

// ---------------------------------------------------------------------------
// Attributes

constexpr Integer TRANSPARENT = 1;
constexpr Integer OPAQUE = 2;

constexpr Integer R2_BLACK = 1;
constexpr Integer R2_NOTMERGEPEN = 2;
constexpr Integer R2_MASKNOTPEN = 3;
constexpr Integer R2_NOTCOPYPEN = 4;
constexpr Integer R2_MASKPENNOT = 5;
constexpr Integer R2_NOT = 6;
constexpr Integer R2_XORPEN = 7;
constexpr Integer R2_NOTMASKPEN = 8;
constexpr Integer R2_MASKPEN = 9;
constexpr Integer R2_NOTXORPEN = 10;
constexpr Integer R2_NOP = 11;
constexpr Integer R2_MERGENOTPEN = 12;
constexpr Integer R2_COPYPEN = 13;
constexpr Integer R2_MERGEPENNOT = 14;
constexpr Integer R2_MERGEPEN = 15;
constexpr Integer R2_WHITE = 16;

constexpr Integer BLACKONWHITE = 1;
constexpr Integer WHITEONBLACK = 2;
constexpr Integer COLORONCOLOR = 3;
constexpr Integer HALFTONE = 4;
constexpr Integer STRETCH_ANDSCANS = BLACKONWHITE;
constexpr Integer STRETCH_ORSCANS = WHITEONBLACK;
constexpr Integer STRETCH_DELETESCANS = COLORONCOLOR;
constexpr Integer STRETCH_HALFTONE = HALFTONE;

constexpr UINT TA_NOUPDATECP = 0;
constexpr UINT TA_UPDATECP = 1;
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_RIGHT = 2;
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;
constexpr UINT TA_RTLREADING = 256;
constexpr UINT TA_MASK = TA_BASELINE | TA_CENTER | TA_UPDATECP | TA_RTLREADING;

COLORREF SetTextColor(HDC DC, COLORREF Color);
COLORREF GetTextColor(HDC DC);
COLORREF SetBkColor(HDC DC, COLORREF Color);
COLORREF GetBkColor(HDC DC);
Integer SetBkMode(HDC DC, Integer Mode);
Integer GetBkMode(HDC DC);
Integer SetROP2(HDC DC, Integer Mode);
Integer GetROP2(HDC DC);
Integer SetPolyFillMode(HDC DC, Integer Mode);
Integer GetPolyFillMode(HDC DC);
Integer SetStretchBltMode(HDC DC, Integer Mode);
Integer GetStretchBltMode(HDC DC);
UINT SetTextAlign(HDC DC, UINT Align);
UINT GetTextAlign(HDC DC);
Integer SetTextCharacterExtra(HDC DC, Integer Extra);
Integer GetTextCharacterExtra(HDC DC);
BOOL SetBrushOrgEx(HDC DC, Integer X, Integer Y, TPoint* Old);
BOOL GetBrushOrgEx(HDC DC, TPoint* P);
// The colour a device shows for Color: the colour itself (all devices are
// true colour) without palette flags.
COLORREF GetNearestColor(HDC DC, COLORREF Color);
// Not in Windows: lets a test stand in for a device that maps colours (a
// palette display or printer). While a hook is set, GetNearestColor of a
// valid DC answers what it returns for the colour without palette flags;
// nullptr goes back to true colour.
using TNearestColorHook = COLORREF (*)(HDC DC, COLORREF Color);
void SetNearestColorHook(TNearestColorHook Hook);

// ---------------------------------------------------------------------------
// Coordinate spaces

constexpr Integer MM_TEXT = 1;
constexpr Integer MM_LOMETRIC = 2;
constexpr Integer MM_HIMETRIC = 3;
constexpr Integer MM_LOENGLISH = 4;
constexpr Integer MM_HIENGLISH = 5;
constexpr Integer MM_TWIPS = 6;
constexpr Integer MM_ISOTROPIC = 7;
constexpr Integer MM_ANISOTROPIC = 8;

constexpr Integer GM_COMPATIBLE = 1;
constexpr Integer GM_ADVANCED = 2;

constexpr DWORD MWT_IDENTITY = 1;
constexpr DWORD MWT_LEFTMULTIPLY = 2;
constexpr DWORD MWT_RIGHTMULTIPLY = 3;

constexpr DWORD LAYOUT_RTL = 0x00000001;
constexpr DWORD LAYOUT_BITMAPORIENTATIONPRESERVED = 0x00000008;
constexpr DWORD NOMIRRORBITMAP = 0x80000000;

// x' = x * eM11 + y * eM21 + eDx, y' = x * eM12 + y * eM22 + eDy.
struct XFORM {
  float eM11 = 1, eM12 = 0, eM21 = 0, eM22 = 1, eDx = 0, eDy = 0;
};

Integer SetMapMode(HDC DC, Integer Mode);
Integer GetMapMode(HDC DC);
BOOL SetWindowOrgEx(HDC DC, Integer X, Integer Y, TPoint* Old);
BOOL GetWindowOrgEx(HDC DC, TPoint* P);
BOOL OffsetWindowOrgEx(HDC DC, Integer DX, Integer DY, TPoint* Old);
BOOL SetWindowExtEx(HDC DC, Integer X, Integer Y, TSize* Old);
BOOL GetWindowExtEx(HDC DC, TSize* S);
BOOL SetViewportOrgEx(HDC DC, Integer X, Integer Y, TPoint* Old);
BOOL GetViewportOrgEx(HDC DC, TPoint* P);
BOOL OffsetViewportOrgEx(HDC DC, Integer DX, Integer DY, TPoint* Old);
BOOL SetViewportExtEx(HDC DC, Integer X, Integer Y, TSize* Old);
BOOL GetViewportExtEx(HDC DC, TSize* S);
Integer SetGraphicsMode(HDC DC, Integer Mode);
Integer GetGraphicsMode(HDC DC);
// Fails unless the graphics mode is GM_ADVANCED, as in Windows.
BOOL SetWorldTransform(HDC DC, const XFORM* Xform);
BOOL ModifyWorldTransform(HDC DC, const XFORM* Xform, DWORD Mode);
BOOL GetWorldTransform(HDC DC, XFORM* Xform);
BOOL CombineTransform(XFORM* Result, const XFORM* A, const XFORM* B);
BOOL LPtoDP(HDC DC, TPoint* Points, Integer Count);
BOOL DPtoLP(HDC DC, TPoint* Points, Integer Count);
// Returns the previous layout, GDI_ERROR for a bad DC.
DWORD SetLayout(HDC DC, DWORD Layout);
DWORD GetLayout(HDC DC);

// ---------------------------------------------------------------------------
// Pens and brushes

constexpr UINT PS_SOLID = 0;
constexpr UINT PS_DASH = 1;
constexpr UINT PS_DOT = 2;
constexpr UINT PS_DASHDOT = 3;
constexpr UINT PS_DASHDOTDOT = 4;
constexpr UINT PS_NULL = 5;
constexpr UINT PS_INSIDEFRAME = 6;
constexpr UINT PS_USERSTYLE = 7;
constexpr UINT PS_ALTERNATE = 8;
constexpr UINT PS_STYLE_MASK = 0x0000000F;
constexpr UINT PS_ENDCAP_ROUND = 0x00000000;
constexpr UINT PS_ENDCAP_SQUARE = 0x00000100;
constexpr UINT PS_ENDCAP_FLAT = 0x00000200;
constexpr UINT PS_ENDCAP_MASK = 0x00000F00;
constexpr UINT PS_JOIN_ROUND = 0x00000000;
constexpr UINT PS_JOIN_BEVEL = 0x00001000;
constexpr UINT PS_JOIN_MITER = 0x00002000;
constexpr UINT PS_JOIN_MASK = 0x0000F000;
constexpr UINT PS_COSMETIC = 0x00000000;
constexpr UINT PS_GEOMETRIC = 0x00010000;
constexpr UINT PS_TYPE_MASK = 0x000F0000;

struct LOGPEN {
  UINT lopnStyle = PS_SOLID;
  TPoint lopnWidth;  // only X counts
  COLORREF lopnColor = 0;
};

// Windows' EXTLOGPEN with room for 16 style entries.
struct EXTLOGPEN {
  DWORD elpPenStyle = 0;
  DWORD elpWidth = 0;
  UINT elpBrushStyle = BS_SOLID;
  COLORREF elpColor = 0;
  ULONG_PTR elpHatch = 0;
  DWORD elpNumEntries = 0;
  DWORD elpStyleEntry[16] = {};
};

constexpr Integer HS_HORIZONTAL = 0;
constexpr Integer HS_VERTICAL = 1;
constexpr Integer HS_FDIAGONAL = 2;
constexpr Integer HS_BDIAGONAL = 3;
constexpr Integer HS_CROSS = 4;
constexpr Integer HS_DIAGCROSS = 5;
constexpr UINT BS_INDEXED = 4;
constexpr UINT BS_DIBPATTERN = 5;
constexpr UINT BS_DIBPATTERNPT = 6;
constexpr UINT BS_PATTERN8X8 = 7;
constexpr UINT BS_DIBPATTERN8X8 = 8;

HPEN CreatePen(Integer Style, Integer Width, COLORREF Color);
HPEN CreatePenIndirect(const LOGPEN* Log);
// Cosmetic pens are one pixel wide whatever the transform (PS_ALTERNATE
// sets every other pixel); geometric pens have a width in logical units,
// end caps, joins and a brush (solid or hatched). PS_USERSTYLE takes
// StyleCount dash and gap lengths.
HPEN ExtCreatePen(DWORD Style, DWORD Width, const LOGBRUSH* Brush, DWORD StyleCount, const DWORD* StyleEntries);
HBRUSH CreateHatchBrush(Integer Hatch, COLORREF Color);
// The bitmap is copied: it may be changed or deleted afterwards. Bits of a
// monochrome bitmap take the text colour (0) and the background colour (1).
HBRUSH CreatePatternBrush(HBITMAP Bitmap);
struct BITMAPINFO;
HBRUSH CreateDIBPatternBrushPt(const void* PackedDIB, UINT Usage);

// ---------------------------------------------------------------------------
// Lines and shapes

BOOL MoveToEx(HDC DC, Integer X, Integer Y, TPoint* Old);
BOOL GetCurrentPositionEx(HDC DC, TPoint* P);
// Draws from the current position up to, but not including, (X, Y).
BOOL LineTo(HDC DC, Integer X, Integer Y);
BOOL Polyline(HDC DC, const TPoint* Points, Integer Count);
BOOL PolylineTo(HDC DC, const TPoint* Points, DWORD Count);
BOOL PolyPolyline(HDC DC, const TPoint* Points, const DWORD* Counts, DWORD Polylines);
BOOL Polygon(HDC DC, const TPoint* Points, Integer Count);
BOOL PolyPolygon(HDC DC, const TPoint* Points, const Integer* Counts, Integer Polygons);
// The outline's right and bottom pixels are Right - 1 and Bottom - 1; with
// a null pen the filled area is one pixel smaller, as in Windows.
BOOL Rectangle(HDC DC, Integer Left, Integer Top, Integer Right, Integer Bottom);
BOOL RoundRect(HDC DC, Integer Left, Integer Top, Integer Right, Integer Bottom, Integer Width, Integer Height);
BOOL Ellipse(HDC DC, Integer Left, Integer Top, Integer Right, Integer Bottom);
BOOL Arc(HDC DC, Integer L, Integer T, Integer R, Integer B, Integer X1, Integer Y1, Integer X2, Integer Y2);
BOOL Pie(HDC DC, Integer L, Integer T, Integer R, Integer B, Integer X1, Integer Y1, Integer X2, Integer Y2);
BOOL Chord(HDC DC, Integer L, Integer T, Integer R, Integer B, Integer X1, Integer Y1, Integer X2, Integer Y2);
// A brush of COLOR_* + 1 paints with that system colour, as in Windows.
Integer FillRect(HDC DC, const TRect* R, HBRUSH Brush);
Integer FrameRect(HDC DC, const TRect* R, HBRUSH Brush);
BOOL InvertRect(HDC DC, const TRect* R);
BOOL PatBlt(HDC DC, Integer X, Integer Y, Integer W, Integer H, DWORD Rop);
// XOR of a dotted frame: drawing it twice restores the pixels.
BOOL DrawFocusRect(HDC DC, const TRect* R);
COLORREF SetPixel(HDC DC, Integer X, Integer Y, COLORREF Color);
BOOL SetPixelV(HDC DC, Integer X, Integer Y, COLORREF Color);
// CLR_INVALID outside the clip area or the device.
COLORREF GetPixel(HDC DC, Integer X, Integer Y);
BOOL FillRgn(HDC DC, HRGN Rgn, HBRUSH Brush);
BOOL FrameRgn(HDC DC, HRGN Rgn, HBRUSH Brush, Integer W, Integer H);
BOOL InvertRgn(HDC DC, HRGN Rgn);
BOOL PaintRgn(HDC DC, HRGN Rgn);

// DrawEdge.
constexpr UINT BDR_RAISEDOUTER = 0x0001;
constexpr UINT BDR_SUNKENOUTER = 0x0002;
constexpr UINT BDR_RAISEDINNER = 0x0004;
constexpr UINT BDR_SUNKENINNER = 0x0008;
constexpr UINT BDR_OUTER = BDR_RAISEDOUTER | BDR_SUNKENOUTER;
constexpr UINT BDR_INNER = BDR_RAISEDINNER | BDR_SUNKENINNER;
constexpr UINT BDR_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
constexpr UINT BDR_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
constexpr UINT EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
constexpr UINT EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
constexpr UINT EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
constexpr UINT EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;
constexpr UINT BF_LEFT = 0x0001;
constexpr UINT BF_TOP = 0x0002;
constexpr UINT BF_RIGHT = 0x0004;
constexpr UINT BF_BOTTOM = 0x0008;
constexpr UINT BF_TOPLEFT = BF_TOP | BF_LEFT;
constexpr UINT BF_TOPRIGHT = BF_TOP | BF_RIGHT;
constexpr UINT BF_BOTTOMLEFT = BF_BOTTOM | BF_LEFT;
constexpr UINT BF_BOTTOMRIGHT = BF_BOTTOM | BF_RIGHT;
constexpr UINT BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
constexpr UINT BF_DIAGONAL = 0x0010;
constexpr UINT BF_DIAGONAL_ENDTOPRIGHT = BF_DIAGONAL | BF_TOP | BF_RIGHT;
constexpr UINT BF_DIAGONAL_ENDTOPLEFT = BF_DIAGONAL | BF_TOP | BF_LEFT;
constexpr UINT BF_DIAGONAL_ENDBOTTOMLEFT = BF_DIAGONAL | BF_BOTTOM | BF_LEFT;
constexpr UINT BF_DIAGONAL_ENDBOTTOMRIGHT = BF_DIAGONAL | BF_BOTTOM | BF_RIGHT;
constexpr UINT BF_MIDDLE = 0x0800;
constexpr UINT BF_SOFT = 0x1000;
constexpr UINT BF_ADJUST = 0x2000;
constexpr UINT BF_FLAT = 0x4000;
constexpr UINT BF_MONO = 0x8000;
// Draws the classic 3-D border; with BF_ADJUST shrinks R to the inside.
BOOL DrawEdge(HDC DC, TRect* R, UINT Edge, UINT Flags);

// DrawFrameControl.
constexpr UINT DFC_CAPTION = 1;
constexpr UINT DFC_MENU = 2;
constexpr UINT DFC_SCROLL = 3;
constexpr UINT DFC_BUTTON = 4;
constexpr UINT DFC_POPUPMENU = 5;
constexpr UINT DFCS_CAPTIONCLOSE = 0x0000;
constexpr UINT DFCS_CAPTIONMIN = 0x0001;
constexpr UINT DFCS_CAPTIONMAX = 0x0002;
constexpr UINT DFCS_CAPTIONRESTORE = 0x0003;
constexpr UINT DFCS_CAPTIONHELP = 0x0004;
constexpr UINT DFCS_MENUARROW = 0x0000;
constexpr UINT DFCS_MENUCHECK = 0x0001;
constexpr UINT DFCS_MENUBULLET = 0x0002;
constexpr UINT DFCS_MENUARROWRIGHT = 0x0004;
constexpr UINT DFCS_SCROLLUP = 0x0000;
constexpr UINT DFCS_SCROLLDOWN = 0x0001;
constexpr UINT DFCS_SCROLLLEFT = 0x0002;
constexpr UINT DFCS_SCROLLRIGHT = 0x0003;
constexpr UINT DFCS_SCROLLCOMBOBOX = 0x0005;
constexpr UINT DFCS_SCROLLSIZEGRIP = 0x0008;
constexpr UINT DFCS_SCROLLSIZEGRIPRIGHT = 0x0010;
constexpr UINT DFCS_BUTTONCHECK = 0x0000;
constexpr UINT DFCS_BUTTONRADIOIMAGE = 0x0001;
constexpr UINT DFCS_BUTTONRADIOMASK = 0x0002;
constexpr UINT DFCS_BUTTONRADIO = 0x0004;
constexpr UINT DFCS_BUTTON3STATE = 0x0008;
constexpr UINT DFCS_BUTTONPUSH = 0x0010;
constexpr UINT DFCS_INACTIVE = 0x0100;
constexpr UINT DFCS_PUSHED = 0x0200;
constexpr UINT DFCS_CHECKED = 0x0400;
constexpr UINT DFCS_TRANSPARENT = 0x0800;
constexpr UINT DFCS_HOT = 0x1000;
constexpr UINT DFCS_ADJUSTRECT = 0x2000;
constexpr UINT DFCS_FLAT = 0x4000;
constexpr UINT DFCS_MONO = 0x8000;
// Classic buttons, check boxes, radio buttons, scroll arrows, size grips,
// caption buttons and menu glyphs in their states.
BOOL DrawFrameControl(HDC DC, TRect* R, UINT Type, UINT State);

// ---------------------------------------------------------------------------
// Regions and clipping (regions themselves are in Regions.h)

constexpr Integer SYSRGN = 4;
constexpr Integer CLIPRGN = 1;

// The region is copied (device coordinates); nullptr removes clipping.
// Returns the new clip complexity, RGN_ERROR for a bad DC or region.
Integer SelectClipRgn(HDC DC, HRGN Rgn);
Integer ExtSelectClipRgn(HDC DC, HRGN Rgn, Integer Mode);
Integer IntersectClipRect(HDC DC, Integer Left, Integer Top, Integer Right, Integer Bottom);
Integer ExcludeClipRect(HDC DC, Integer Left, Integer Top, Integer Right, Integer Bottom);
Integer OffsetClipRgn(HDC DC, Integer DX, Integer DY);
// 1 with the clip region copied into Rgn, 0 when the DC has none, -1 on error.
Integer GetClipRgn(HDC DC, HRGN Rgn);
// SYSRGN: the DC's visible area in device (for windows: screen) coordinates.
Integer GetRandomRgn(HDC DC, HRGN Rgn, Integer Which);
// The smallest rectangle around the drawable area, in logical coordinates.
Integer GetClipBox(HDC DC, TRect* R);
BOOL RectVisible(HDC DC, const TRect* R);
BOOL PtVisible(HDC DC, Integer X, Integer Y);

// ---------------------------------------------------------------------------
// Fonts and text

constexpr LONG FW_DONTCARE = 0;
constexpr LONG FW_THIN = 100;
constexpr LONG FW_EXTRALIGHT = 200;
constexpr LONG FW_LIGHT = 300;
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_REGULAR = 400;
constexpr LONG FW_MEDIUM = 500;
constexpr LONG FW_SEMIBOLD = 600;
constexpr LONG FW_BOLD = 700;
constexpr LONG FW_EXTRABOLD = 800;
constexpr LONG FW_HEAVY = 900;

constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE SYMBOL_CHARSET = 2;
constexpr BYTE MAC_CHARSET = 77;
constexpr BYTE SHIFTJIS_CHARSET = 128;
constexpr BYTE HANGEUL_CHARSET = 129;
constexpr BYTE GB2312_CHARSET = 134;
constexpr BYTE CHINESEBIG5_CHARSET = 136;
constexpr BYTE GREEK_CHARSET = 161;
constexpr BYTE TURKISH_CHARSET = 162;
constexpr BYTE VIETNAMESE_CHARSET = 163;
constexpr BYTE HEBREW_CHARSET = 177;
constexpr BYTE ARABIC_CHARSET = 178;
constexpr BYTE BALTIC_CHARSET = 186;
constexpr BYTE RUSSIAN_CHARSET = 204;
constexpr BYTE THAI_CHARSET = 222;
constexpr BYTE EASTEUROPE_CHARSET = 238;
constexpr BYTE OEM_CHARSET = 255;

constexpr BYTE OUT_DEFAULT_PRECIS = 0;
constexpr BYTE OUT_STRING_PRECIS = 1;
constexpr BYTE OUT_TT_PRECIS = 4;
constexpr BYTE OUT_TT_ONLY_PRECIS = 7;
constexpr BYTE OUT_OUTLINE_PRECIS = 8;
constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE DRAFT_QUALITY = 1;
constexpr BYTE PROOF_QUALITY = 2;
constexpr BYTE NONANTIALIASED_QUALITY = 3;
constexpr BYTE ANTIALIASED_QUALITY = 4;
constexpr BYTE CLEARTYPE_QUALITY = 5;
constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;
constexpr BYTE FF_DONTCARE = 0x00;
constexpr BYTE FF_ROMAN = 0x10;
constexpr BYTE FF_SWISS = 0x20;
constexpr BYTE FF_MODERN = 0x30;
constexpr BYTE FF_SCRIPT = 0x40;
constexpr BYTE FF_DECORATIVE = 0x50;

// tmPitchAndFamily bits; TMPF_FIXED_PITCH set means a variable pitch, as in Windows.
constexpr BYTE TMPF_FIXED_PITCH = 0x01;
constexpr BYTE TMPF_VECTOR = 0x02;
constexpr BYTE TMPF_TRUETYPE = 0x04;
constexpr BYTE TMPF_DEVICE = 0x08;

struct TEXTMETRIC {
  LONG tmHeight = 0;
  LONG tmAscent = 0;
  LONG tmDescent = 0;
  LONG tmInternalLeading = 0;
  LONG tmExternalLeading = 0;
  LONG tmAveCharWidth = 0;
  LONG tmMaxCharWidth = 0;
  LONG tmWeight = 0;
  LONG tmOverhang = 0;
  LONG tmDigitizedAspectX = 0;
  LONG tmDigitizedAspectY = 0;
  WideChar tmFirstChar = 0;
  WideChar tmLastChar = 0;
  WideChar tmDefaultChar = 0;
  WideChar tmBreakChar = 0;
  BYTE tmItalic = 0;
  BYTE tmUnderlined = 0;
  BYTE tmStruckOut = 0;
  BYTE tmPitchAndFamily = 0;
  BYTE tmCharSet = 0;
};
using TTextMetric = TEXTMETRIC;

struct PANOSE {
  BYTE bFamilyType = 0, bSerifStyle = 0, bWeight = 0, bProportion = 0, bContrast = 0;
  BYTE bStrokeVariation = 0, bArmStyle = 0, bLetterform = 0, bMidline = 0, bXHeight = 0;
};

// The names are UTF-8 texts owned by the font cache (valid for the
// process), not offsets as in Windows.
struct OUTLINETEXTMETRIC {
  UINT otmSize = sizeof(OUTLINETEXTMETRIC);
  TEXTMETRIC otmTextMetrics;
  BYTE otmFiller = 0;
  PANOSE otmPanoseNumber;
  UINT otmfsSelection = 0;
  UINT otmfsType = 0;
  Integer otmsCharSlopeRise = 1;
  Integer otmsCharSlopeRun = 0;
  Integer otmItalicAngle = 0;
  UINT otmEMSquare = 0;
  Integer otmAscent = 0;
  Integer otmDescent = 0;
  UINT otmLineGap = 0;
  UINT otmsCapEmHeight = 0;
  UINT otmsXHeight = 0;
  TRect otmrcFontBox;
  Integer otmMacAscent = 0;
  Integer otmMacDescent = 0;
  UINT otmMacLineGap = 0;
  UINT otmusMinimumPPEM = 0;
  TPoint otmptSubscriptSize;
  TPoint otmptSubscriptOffset;
  TPoint otmptSuperscriptSize;
  TPoint otmptSuperscriptOffset;
  UINT otmsStrikeoutSize = 0;
  Integer otmsStrikeoutPosition = 0;
  Integer otmsUnderscoreSize = 0;
  Integer otmsUnderscorePosition = 0;
  LPCSTR otmpFamilyName = nullptr;
  LPCSTR otmpFaceName = nullptr;
  LPCSTR otmpStyleName = nullptr;
  LPCSTR otmpFullName = nullptr;
};

struct ABC {
  Integer abcA = 0;
  UINT abcB = 0;
  Integer abcC = 0;
};

// Height < 0: character height (em) in logical units; > 0: cell height;
// 0: the default size. Escapement in tenths of a degree, counterclockwise.
HFONT CreateFontIndirect(const LOGFONT* Log);
HFONT CreateFont(Integer Height, Integer Width, Integer Escapement, Integer Orientation, Integer Weight,
                 DWORD Italic, DWORD Underline, DWORD StrikeOut, DWORD CharSet, DWORD OutPrecision,
                 DWORD ClipPrecision, DWORD Quality, DWORD PitchAndFamily, LPCSTR FaceName);

constexpr UINT ETO_OPAQUE = 0x0002;
constexpr UINT ETO_CLIPPED = 0x0004;
constexpr UINT ETO_GLYPH_INDEX = 0x0010;
constexpr UINT ETO_RTLREADING = 0x0080;
constexpr UINT ETO_NUMERICSLOCAL = 0x0400;
constexpr UINT ETO_NUMERICSLATIN = 0x0800;
constexpr UINT ETO_IGNORELANGUAGE = 0x1000;
constexpr UINT ETO_PDY = 0x2000;

BOOL TextOut(HDC DC, Integer X, Integer Y, const char* Text, Integer Count);
BOOL TextOut(HDC DC, Integer X, Integer Y, const String& Text);
// Dx: one advance per code point (logical units), or nullptr.
BOOL ExtTextOut(HDC DC, Integer X, Integer Y, UINT Options, const TRect* R, const char* Text, UINT Count,
                const Integer* Dx);
BOOL GetTextExtentPoint32(HDC DC, const char* Text, Integer Count, TSize* Size);
BOOL GetTextExtentPoint32(HDC DC, const String& Text, TSize* Size);
BOOL GetTextExtentPoint(HDC DC, const char* Text, Integer Count, TSize* Size);
// Fit: how many code points fit in MaxExtent (when Fit is given); Dx: the
// extent after each code point.
BOOL GetTextExtentExPoint(HDC DC, const char* Text, Integer Count, Integer MaxExtent, Integer* Fit, Integer* Dx,
                          TSize* Size);
BOOL GetTextMetrics(HDC DC, TEXTMETRIC* Metrics);
// With Metrics nullptr the size needed; 0 on failure.
UINT GetOutlineTextMetrics(HDC DC, UINT Size, OUTLINETEXTMETRIC* Metrics);
// The face name of the selected font (UTF-8, cut to Count - 1 bytes); the
// length copied, or the size needed with Face nullptr.
Integer GetTextFace(HDC DC, Integer Count, char* Face);
BOOL GetCharWidth32(HDC DC, UINT First, UINT Last, Integer* Widths);
BOOL GetCharABCWidths(HDC DC, UINT First, UINT Last, ABC* Widths);

constexpr UINT DT_TOP = 0x00000000;
constexpr UINT DT_LEFT = 0x00000000;
constexpr UINT DT_CENTER = 0x00000001;
constexpr UINT DT_RIGHT = 0x00000002;
constexpr UINT DT_VCENTER = 0x00000004;
constexpr UINT DT_BOTTOM = 0x00000008;
constexpr UINT DT_WORDBREAK = 0x00000010;
constexpr UINT DT_SINGLELINE = 0x00000020;
constexpr UINT DT_EXPANDTABS = 0x00000040;
constexpr UINT DT_TABSTOP = 0x00000080;
constexpr UINT DT_NOCLIP = 0x00000100;
constexpr UINT DT_EXTERNALLEADING = 0x00000200;
constexpr UINT DT_CALCRECT = 0x00000400;
constexpr UINT DT_NOPREFIX = 0x00000800;
constexpr UINT DT_INTERNAL = 0x00001000;
constexpr UINT DT_EDITCONTROL = 0x00002000;
constexpr UINT DT_PATH_ELLIPSIS = 0x00004000;
constexpr UINT DT_END_ELLIPSIS = 0x00008000;
constexpr UINT DT_MODIFYSTRING = 0x00010000;
constexpr UINT DT_RTLREADING = 0x00020000;
constexpr UINT DT_WORD_ELLIPSIS = 0x00040000;
constexpr UINT DT_NOFULLWIDTHCHARBREAK = 0x00080000;
constexpr UINT DT_HIDEPREFIX = 0x00100000;
constexpr UINT DT_PREFIXONLY = 0x00200000;

// Margins and the tab length (in average character widths); margins in
// logical units. uiLengthDrawn gets the bytes of text processed.
struct DRAWTEXTPARAMS {
  UINT cbSize = sizeof(DRAWTEXTPARAMS);
  Integer iTabLength = 0;
  Integer iLeftMargin = 0;
  Integer iRightMargin = 0;
  UINT uiLengthDrawn = 0;
};

// The height of the text in logical units (for DT_VCENTER and DT_BOTTOM the
// offset from R->Top to the bottom of the text), 0 on failure. DT_CALCRECT
// only measures: R's right (and, for several lines, its bottom) are set.
Integer DrawText(HDC DC, const char* Text, Integer Count, TRect* R, UINT Format);
Integer DrawText(HDC DC, const String& Text, TRect* R, UINT Format);
Integer DrawTextEx(HDC DC, const char* Text, Integer Count, TRect* R, UINT Format, DRAWTEXTPARAMS* Params);
Integer DrawTextEx(HDC DC, const String& Text, TRect* R, UINT Format, DRAWTEXTPARAMS* Params);

// ---------------------------------------------------------------------------
// Bitmaps

constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD SRCERASE = 0x00440328;
constexpr DWORD NOTSRCCOPY = 0x00330008;
constexpr DWORD NOTSRCERASE = 0x001100A6;
constexpr DWORD MERGECOPY = 0x00C000CA;
constexpr DWORD MERGEPAINT = 0x00BB0226;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD PATPAINT = 0x00FB0A09;
constexpr DWORD PATINVERT = 0x005A0049;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;
constexpr DWORD CAPTUREBLT = 0x40000000;

constexpr DWORD BI_RGB = 0;
constexpr DWORD BI_RLE8 = 1;
constexpr DWORD BI_RLE4 = 2;
constexpr DWORD BI_BITFIELDS = 3;
constexpr UINT DIB_RGB_COLORS = 0;
constexpr UINT DIB_PAL_COLORS = 1;

struct BITMAP {
  LONG bmType = 0;
  LONG bmWidth = 0;
  LONG bmHeight = 0;
  LONG bmWidthBytes = 0;
  WORD bmPlanes = 1;
  WORD bmBitsPixel = 0;
  LPVOID bmBits = nullptr;
};

struct BITMAPINFOHEADER {
  DWORD biSize = 40;
  LONG biWidth = 0;
  // Positive: bottom-up rows; negative: top-down.
  LONG biHeight = 0;
  WORD biPlanes = 1;
  WORD biBitCount = 0;
  DWORD biCompression = BI_RGB;
  DWORD biSizeImage = 0;
  LONG biXPelsPerMeter = 0;
  LONG biYPelsPerMeter = 0;
  DWORD biClrUsed = 0;
  DWORD biClrImportant = 0;
};

struct RGBQUAD {
  BYTE rgbBlue = 0;
  BYTE rgbGreen = 0;
  BYTE rgbRed = 0;
  BYTE rgbReserved = 0;
};

// As in Windows, the colour table follows the header; allocate room for
// the colours a format needs beyond the first.
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

struct DIBSECTION {
  BITMAP dsBm;
  BITMAPINFOHEADER dsBmih;
  DWORD dsBitfields[3] = {};
  HANDLE dshSection = nullptr;
  DWORD dsOffset = 0;
};

// The most pixels one bitmap may have (a gigabyte of 32-bit pixels).
// Bitmaps, DIB sections and every image decoder refuse larger images.
constexpr Int64 MaxBitmapPixels = Int64(1) << 28;
// Bytes of one row of a DIB: rows are padded to 32 bits. In 64 bits, so
// that no width read from a file overflows it.
constexpr Int64 DibRowBytes(Int64 Width, Int64 BitCount) { return ((Width * BitCount + 31) / 32) * 4; }
// Bytes of the pixels of a DIB of Width x |Height| at BitCount bits per
// pixel; 0 when a side is 0 or negative (a negative Height means top-down
// rows and counts as its size), BitCount is not 1 to 32, or the image has
// more than MaxBitmapPixels pixels. Every allocation, copy and file read of
// DIB bits takes its size from here.
std::size_t DibImageBytes(Int64 Width, Int64 Height, Int64 BitCount);
// Bytes of a colour table for a DIB header (0 for 16, 24 and 32 bits; three
// masks for BI_BITFIELDS).
Integer DibColorTableSize(const BITMAPINFOHEADER& H);

// Planes must be 1; BitsPerPixel 1 makes a monochrome bitmap, anything else
// a 32-bit one. Bits are rows padded to 16 bits, as in Windows. A zero or
// negative size gives nullptr.
HBITMAP CreateBitmap(Integer Width, Integer Height, UINT Planes, UINT BitsPerPixel, const void* Bits);
HBITMAP CreateBitmapIndirect(const BITMAP* Bm);
// Of the DC's format: monochrome for a memory DC that holds its default
// bitmap, 32-bit otherwise. The pixels are black.
HBITMAP CreateCompatibleBitmap(HDC DC, Integer Width, Integer Height);
// A bitmap whose pixels the caller reads and writes at *Bits (1, 4, 8, 16,
// 24 or 32 bits per pixel, BI_RGB or BI_BITFIELDS for 16 and 32 bits).
// 32-bit pixels are B, G, R, A; drawing into them makes them opaque.
HBITMAP CreateDIBSection(HDC DC, const BITMAPINFO* Info, UINT Usage, void** Bits, HANDLE Section, DWORD Offset);
constexpr DWORD CBM_INIT = 4;
HBITMAP CreateDIBitmap(HDC DC, const BITMAPINFOHEADER* Header, DWORD Init, const void* Bits, const BITMAPINFO* Info,
                       UINT Usage);
// Rows Start .. Start + Lines - 1 (counted from the bottom for a bottom-up
// header) into Bits in Info's format; with Bits nullptr fills in Info's
// header. The number of rows copied, 0 on failure.
Integer GetDIBits(HDC DC, HBITMAP Bitmap, UINT Start, UINT Lines, void* Bits, BITMAPINFO* Info, UINT Usage);
Integer SetDIBits(HDC DC, HBITMAP Bitmap, UINT Start, UINT Lines, const void* Bits, const BITMAPINFO* Info,
                  UINT Usage);
// The colour table of the DIB section selected into a memory DC; the
// number of entries copied.
UINT GetDIBColorTable(HDC DC, UINT Start, UINT Count, RGBQUAD* Colors);
UINT SetDIBColorTable(HDC DC, UINT Start, UINT Count, const RGBQUAD* Colors);
LONG GetBitmapBits(HBITMAP Bitmap, LONG Count, void* Bits);
LONG SetBitmapBits(HBITMAP Bitmap, DWORD Count, const void* Bits);
Integer SetDIBitsToDevice(HDC DC, Integer XDest, Integer YDest, DWORD W, DWORD H, Integer XSrc, Integer YSrc,
                          UINT StartScan, UINT Lines, const void* Bits, const BITMAPINFO* Info, UINT Usage);
// The number of scan lines drawn; GDI_ERROR (as Integer -1) on failure.
Integer StretchDIBits(HDC DC, Integer XDest, Integer YDest, Integer DestW, Integer DestH, Integer XSrc, Integer YSrc,
                      Integer SrcW, Integer SrcH, const void* Bits, const BITMAPINFO* Info, UINT Usage, DWORD Rop);

// Any ternary raster operation; a source is needed unless Rop ignores it.
// A monochrome source paints its 0 bits in the destination's text colour
// and its 1 bits in its background colour; a colour source copied to a
// monochrome destination gives 1 where it equals the source DC's
// background colour.
BOOL BitBlt(HDC Dest, Integer X, Integer Y, Integer W, Integer H, HDC Src, Integer XSrc, Integer YSrc, DWORD Rop);
// Negative widths or heights mirror.
BOOL StretchBlt(HDC Dest, Integer X, Integer Y, Integer W, Integer H, HDC Src, Integer XSrc, Integer YSrc, Integer SrcW,
                Integer SrcH, DWORD Rop);

constexpr BYTE AC_SRC_OVER = 0x00;
constexpr BYTE AC_SRC_ALPHA = 0x01;
struct BLENDFUNCTION {
  BYTE BlendOp = AC_SRC_OVER;
  BYTE BlendFlags = 0;
  BYTE SourceConstantAlpha = 255;
  BYTE AlphaFormat = 0;
};
// With AC_SRC_ALPHA the source must be a 32-bit bitmap of premultiplied
// pixels, as in Windows. Fails for mirrored or overlapping-out-of-bounds
// source rectangles.
BOOL AlphaBlend(HDC Dest, Integer X, Integer Y, Integer W, Integer H, HDC Src, Integer XSrc, Integer YSrc, Integer SrcW,
                Integer SrcH, BLENDFUNCTION Blend);
// Copies, stretched, every source pixel that is not Transparent.
BOOL TransparentBlt(HDC Dest, Integer X, Integer Y, Integer W, Integer H, HDC Src, Integer XSrc, Integer YSrc,
                    Integer SrcW, Integer SrcH, UINT Transparent);

// OBM_* system bitmaps that LoadBitmap gives with a null instance.
constexpr Integer OBM_CHECKBOXES = 32759;
constexpr Integer OBM_CHECK = 32760;
// A system bitmap (instance nullptr and an OBM_* id) or a bitmap resource
// (a BMP file) of the module; nullptr when there is none.
HBITMAP LoadBitmap(HINSTANCE Instance, LPCSTR Name);
// Not in Windows: a DIB section made from the bytes of a BMP file (with its
// file header); nullptr when they are not a valid uncompressed BMP.
HBITMAP CreateBitmapFromBmpFile(const void* Data, std::size_t Size);

// Palettes: all devices are true colour; palettes only hold entries.
struct PALETTEENTRY {
  BYTE peRed = 0, peGreen = 0, peBlue = 0, peFlags = 0;
};
struct LOGPALETTE {
  WORD palVersion = 0x300;
  WORD palNumEntries = 0;
  PALETTEENTRY palPalEntry[1];
};
HPALETTE CreatePalette(const LOGPALETTE* Log);
UINT GetPaletteEntries(HPALETTE Pal, UINT Start, UINT Count, PALETTEENTRY* Entries);
HPALETTE SelectPalette(HDC DC, HPALETTE Pal, BOOL ForceBackground);
UINT RealizePalette(HDC DC);

// ---------------------------------------------------------------------------
// Enhanced metafiles: a DC that records the drawing calls made on it.

struct ENHMETAHEADER {
  DWORD iType = 1;
  DWORD nSize = sizeof(ENHMETAHEADER);
  // Bounds of what was drawn, inclusive, in reference device pixels.
  TRect rclBounds;
  // The picture frame, inclusive, in 0.01 mm.
  TRect rclFrame;
  DWORD dSignature = 0x464D4520;
  DWORD nVersion = 0x10000;
  DWORD nBytes = 0;
  DWORD nRecords = 0;
  WORD nHandles = 1;
  WORD sReserved = 0;
  DWORD nDescription = 0;
  DWORD offDescription = 0;
  DWORD nPalEntries = 0;
  // The reference device's size in pixels and in millimetres.
  TSize szlDevice;
  TSize szlMillimeters;
};

// Frame in 0.01 mm (nullptr: the bounds of what is drawn). FileName is
// accepted and not written: metafiles live in memory.
HDC CreateEnhMetaFile(HDC RefDC, LPCSTR FileName, const TRect* Frame, LPCSTR Description);
HENHMETAFILE CloseEnhMetaFile(HDC DC);
// Replays the records onto DC, the picture frame mapped onto R (logical
// coordinates of DC); DC's state is the same afterwards.
BOOL PlayEnhMetaFile(HDC DC, HENHMETAFILE Meta, const TRect* R);
BOOL DeleteEnhMetaFile(HENHMETAFILE Meta);
// Size of the header, 0 for a bad handle; with Header nullptr the size needed.
UINT GetEnhMetaFileHeader(HENHMETAFILE Meta, UINT Size, ENHMETAHEADER* Header);
HENHMETAFILE CopyEnhMetaFile(HENHMETAFILE Meta, LPCSTR FileName);
// The description given at creation (UTF-8).
String GetEnhMetaFileDescriptionText(HENHMETAFILE Meta);
// The metafile in the enhanced metafile format (EMR_HEADER to EMR_EOF).
// With Buffer nullptr, the size it needs; 0 for a bad handle or a buffer
// too small.
UINT GetEnhMetaFileBits(HENHMETAFILE Meta, UINT Size, BYTE* Buffer);
// A metafile of such bytes; records it does not draw are skipped. nullptr
// (ERROR_INVALID_DATA) for bytes that are not an enhanced metafile.
HENHMETAFILE SetEnhMetaFileBits(UINT Size, const BYTE* Data);

}  // namespace vx
