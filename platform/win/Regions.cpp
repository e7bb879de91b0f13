#include "platform/win/Regions.h"

#include <algorithm>
#include <cmath>

#include "platform/win/WinError.h"

namespace vx {

namespace {

// Boolean operations of two areas.
enum { kUnion, kIntersect, kSubtract, kXor };

bool Apply(int Kind, bool InA, bool InB) {
  switch (Kind) {
    case kUnion: return InA || InB;
    case kIntersect: return InA && InB;
    case kSubtract: return InA && !InB;
    default: return InA != InB;
  }
}

}  // namespace

TRegionData::TRegionData(const TRect& R) {
  if (!R.IsEmpty()) FBands.push_back({R.Top, R.Bottom, {{R.Left, R.Right}}});
}

TRegionData TRegionData::FromRects(const std::vector<TRect>& Rects) {
  TRegionData R;
  for (const TRect& X : Rects) R = R.Union(TRegionData(X));
  return R;
}

void TRegionData::AppendBand(Integer Top, Integer Bottom, std::vector<TSpan>&& Spans) {
  if (Spans.empty() || Top >= Bottom) return;
  if (!FBands.empty() && FBands.back().Bottom == Top && FBands.back().Spans == Spans) {
    FBands.back().Bottom = Bottom;
    return;
  }
  FBands.push_back({Top, Bottom, std::move(Spans)});
}

TRegionData TRegionData::Op(const TRegionData& A, const TRegionData& B, int Kind) {
  std::vector<Integer> Ys;
  for (const TBand& Bd : A.FBands) Ys.insert(Ys.end(), {Bd.Top, Bd.Bottom});
  for (const TBand& Bd : B.FBands) Ys.insert(Ys.end(), {Bd.Top, Bd.Bottom});
  std::sort(Ys.begin(), Ys.end());
  Ys.erase(std::unique(Ys.begin(), Ys.end()), Ys.end());
  TRegionData R;
  std::size_t IA = 0, IB = 0;
  static const std::vector<TSpan> kNone;
  for (std::size_t I = 0; I + 1 < Ys.size(); ++I) {
    const Integer Y0 = Ys[I], Y1 = Ys[I + 1];
    while (IA < A.FBands.size() && A.FBands[IA].Bottom <= Y0) ++IA;
    while (IB < B.FBands.size() && B.FBands[IB].Bottom <= Y0) ++IB;
    const std::vector<TSpan>& SA =
        (IA < A.FBands.size() && A.FBands[IA].Top <= Y0) ? A.FBands[IA].Spans : kNone;
    const std::vector<TSpan>& SB =
        (IB < B.FBands.size() && B.FBands[IB].Top <= Y0) ? B.FBands[IB].Spans : kNone;
    std::vector<Integer> Xs;
    for (const TSpan& S : SA) Xs.insert(Xs.end(), {S.Left, S.Right});
    for (const TSpan& S : SB) Xs.insert(Xs.end(), {S.Left, S.Right});
    std::sort(Xs.begin(), Xs.end());
    Xs.erase(std::unique(Xs.begin(), Xs.end()), Xs.end());
    std::vector<TSpan> Out;
    std::size_t JA = 0, JB = 0;
    for (std::size_t J = 0; J + 1 < Xs.size(); ++J) {
      const Integer X0 = Xs[J], X1 = Xs[J + 1];
      while (JA < SA.size() && SA[JA].Right <= X0) ++JA;
      while (JB < SB.size() && SB[JB].Right <= X0) ++JB;
      const bool InA = JA < SA.size() && SA[JA].Left <= X0;
      const bool InB = JB < SB.size() && SB[JB].Left <= X0;
      if (!Apply(Kind, InA, InB)) continue;
      if (!Out.empty() && Out.back().Right == X0)
        Out.back().Right = X1;
      else
        Out.push_back({X0, X1});
    }
    R.AppendBand(Y0, Y1, std::move(Out));
  }
  return R;
}

TRegionData TRegionData::Union(const TRegionData& B) const { return Op(*this, B, kUnion); }
TRegionData TRegionData::Intersect(const TRegionData& B) const {
  // Two rectangles (a cell's clip against the paint's) meet in a rectangle.
  auto Single = [](const TRegionData& R) { return R.FBands.size() == 1 && R.FBands.front().Spans.size() == 1; };
  if (Single(*this) && Single(B)) return TRegionData(TRect::Intersect(Bounds(), B.Bounds()));
  return Op(*this, B, kIntersect);
}
TRegionData TRegionData::Subtract(const TRegionData& B) const { return Op(*this, B, kSubtract); }
TRegionData TRegionData::Xor(const TRegionData& B) const { return Op(*this, B, kXor); }

TRegionData TRegionData::Combine(const TRegionData& B, Integer Mode) const {
  switch (Mode) {
    case RGN_AND: return Intersect(B);
    case RGN_OR: return Union(B);
    case RGN_XOR: return Xor(B);
    case RGN_DIFF: return Subtract(B);
    default: return *this;
  }
}

TRect TRegionData::Bounds() const {
  if (FBands.empty()) return {};
  TRect R(FBands.front().Spans.front().Left, FBands.front().Top, FBands.front().Spans.back().Right,
          FBands.back().Bottom);
  for (const TBand& B : FBands) {
    R.Left = std::min(R.Left, B.Spans.front().Left);
    R.Right = std::max(R.Right, B.Spans.back().Right);
  }
  return R;
}

std::vector<TRect> TRegionData::Rects() const {
  std::vector<TRect> R;
  for (const TBand& B : FBands)
    for (const TSpan& S : B.Spans) R.emplace_back(S.Left, B.Top, S.Right, B.Bottom);
  return R;
}

std::size_t TRegionData::RectCount() const {
  std::size_t N = 0;
  for (const TBand& B : FBands) N += B.Spans.size();
  return N;
}

Integer TRegionData::Complexity() const {
  if (FBands.empty()) return NULLREGION;
  return RectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

bool TRegionData::Contains(const TPoint& P) const {
  for (const TBand& B : FBands) {
    if (P.Y < B.Top) return false;
    if (P.Y >= B.Bottom) continue;
    for (const TSpan& S : B.Spans)
      if (P.X >= S.Left && P.X < S.Right) return true;
    return false;
  }
  return false;
}

bool TRegionData::Intersects(const TRect& R) const {
  if (R.IsEmpty()) return false;
  for (const TBand& B : FBands) {
    if (B.Bottom <= R.Top) continue;
    if (B.Top >= R.Bottom) break;
    for (const TSpan& S : B.Spans)
      if (S.Left < R.Right && S.Right > R.Left) return true;
  }
  return false;
}

void TRegionData::Offset(Integer DX, Integer DY) {
  for (TBand& B : FBands) {
    B.Top += DY;
    B.Bottom += DY;
    for (TSpan& S : B.Spans) {
      S.Left += DX;
      S.Right += DX;
    }
  }
}

bool operator==(const TRegionData& A, const TRegionData& B) {
  if (A.FBands.size() != B.FBands.size()) return false;
  for (std::size_t I = 0; I < A.FBands.size(); ++I) {
    const auto& X = A.FBands[I];
    const auto& Y = B.FBands[I];
    if (X.Top != Y.Top || X.Bottom != Y.Bottom || X.Spans != Y.Spans) return false;
  }
  return true;
}

TRegionData TRegionData::Polygon(const std::vector<TPoint>& Points, Integer FillMode) {
  TRegionData R;
  if (Points.size() < 3) return R;
  Integer Top = Points[0].Y, Bottom = Points[0].Y;
  for (const TPoint& P : Points) {
    Top = std::min(Top, P.Y);
    Bottom = std::max(Bottom, P.Y);
  }
  const std::size_t N = Points.size();
  for (Integer Y = Top; Y < Bottom; ++Y) {
    const double Yc = Y + 0.5;
    struct TCross {
      double X;
      int Dir;
    };
    std::vector<TCross> Cross;
    for (std::size_t I = 0; I < N; ++I) {
      const TPoint& A = Points[I];
      const TPoint& B = Points[(I + 1) % N];
      if (A.Y == B.Y) continue;
      const bool Down = A.Y < B.Y;
      const double Y0 = Down ? A.Y : B.Y, Y1 = Down ? B.Y : A.Y;
      if (Yc < Y0 || Yc >= Y1) continue;
      const double X = A.X + (Yc - A.Y) * double(B.X - A.X) / double(B.Y - A.Y);
      Cross.push_back({X, Down ? 1 : -1});
    }
    std::sort(Cross.begin(), Cross.end(), [](const TCross& L, const TCross& M) { return L.X < M.X; });
    std::vector<TSpan> Spans;
    int Winding = 0;
    for (std::size_t I = 0; I + 1 < Cross.size(); ++I) {
      Winding += Cross[I].Dir;
      const bool Inside = FillMode == WINDING ? Winding != 0 : (I % 2) == 0;
      if (!Inside) continue;
      // Pixels whose centres lie between the two crossings.
      const Integer L = static_cast<Integer>(std::ceil(Cross[I].X - 0.5));
      const Integer Rt = static_cast<Integer>(std::ceil(Cross[I + 1].X - 0.5));
      if (L >= Rt) continue;
      if (!Spans.empty() && Spans.back().Right >= L)
        Spans.back().Right = std::max(Spans.back().Right, Rt);
      else
        Spans.push_back({L, Rt});
    }
    R.AppendBand(Y, Y + 1, std::move(Spans));
  }
  return R;
}

TRegionData TRegionData::Ellipse(const TRect& Box) {
  TRegionData R;
  if (Box.IsEmpty()) return R;
  const double Cx = (Box.Left + Box.Right) / 2.0, Cy = (Box.Top + Box.Bottom) / 2.0;
  const double A = Box.Width() / 2.0, B = Box.Height() / 2.0;
  for (Integer Y = Box.Top; Y < Box.Bottom; ++Y) {
    const double Dy = (Y + 0.5 - Cy) / B;
    const double Half = A * std::sqrt(std::max(0.0, 1.0 - Dy * Dy));
    const Integer L = static_cast<Integer>(std::lround(Cx - Half));
    const Integer Rt = static_cast<Integer>(std::lround(Cx + Half));
    if (L < Rt) R.AppendBand(Y, Y + 1, {{L, Rt}});
  }
  return R;
}

TRegionData TRegionData::RoundRect(const TRect& Box, Integer W, Integer H) {
  if (Box.IsEmpty()) return {};
  W = std::min(std::abs(W), Box.Width());
  H = std::min(std::abs(H), Box.Height());
  if (W < 2 || H < 2) return TRegionData(Box);
  TRegionData R;
  const double A = W / 2.0, B = H / 2.0;
  for (Integer Y = Box.Top; Y < Box.Bottom; ++Y) {
    double Inset = 0;
    const double Yc = Y + 0.5;
    double Dy = 0;
    if (Yc < Box.Top + B) Dy = (Box.Top + B - Yc) / B;
    else if (Yc > Box.Bottom - B) Dy = (Yc - (Box.Bottom - B)) / B;
    if (Dy > 0) Inset = A - A * std::sqrt(std::max(0.0, 1.0 - Dy * Dy));
    const Integer L = Box.Left + static_cast<Integer>(std::lround(Inset));
    const Integer Rt = Box.Right - static_cast<Integer>(std::lround(Inset));
    if (L < Rt) R.AppendBand(Y, Y + 1, {{L, Rt}});
  }
  return R;
}

TRegionData* RegionDataOf(HRGN Rgn) {
  auto* R = FindGdiObjectAs<TGdiRegion>(Rgn, OBJ_REGION);
  return R ? &R->Data() : nullptr;
}

HRGN CreateRegionFromData(const TRegionData& Data) {
  return static_cast<HRGN>(AddGdiObject(std::make_unique<TGdiRegion>(Data)));
}

namespace {

TRect Normalized(Integer L, Integer T, Integer R, Integer B) {
  return {std::min(L, R), std::min(T, B), std::max(L, R), std::max(T, B)};
}

TRegionData* CheckRgn(HRGN Rgn) {
  TRegionData* D = RegionDataOf(Rgn);
  if (!D) SetLastError(ERROR_INVALID_HANDLE);
  return D;
}

}  // namespace

HRGN CreateRectRgn(Integer Left, Integer Top, Integer Right, Integer Bottom) {
  return CreateRegionFromData(TRegionData(Normalized(Left, Top, Right, Bottom)));
}

HRGN CreateRectRgnIndirect(const TRect* R) {
  if (!R) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return CreateRectRgn(R->Left, R->Top, R->Right, R->Bottom);
}

HRGN CreateEllipticRgn(Integer Left, Integer Top, Integer Right, Integer Bottom) {
  return CreateRegionFromData(TRegionData::Ellipse(Normalized(Left, Top, Right, Bottom)));
}

HRGN CreateEllipticRgnIndirect(const TRect* R) {
  if (!R) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return CreateEllipticRgn(R->Left, R->Top, R->Right, R->Bottom);
}

HRGN CreateRoundRectRgn(Integer Left, Integer Top, Integer Right, Integer Bottom, Integer W, Integer H) {
  return CreateRegionFromData(TRegionData::RoundRect(Normalized(Left, Top, Right, Bottom), W, H));
}

HRGN CreatePolygonRgn(const TPoint* Points, Integer Count, Integer FillMode) {
  if (!Points || Count < 0 || (FillMode != ALTERNATE && FillMode != WINDING)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return CreateRegionFromData(TRegionData::Polygon(std::vector<TPoint>(Points, Points + Count), FillMode));
}

Integer CombineRgn(HRGN Dest, HRGN Src1, HRGN Src2, Integer Mode) {
  TRegionData* D = CheckRgn(Dest);
  TRegionData* A = CheckRgn(Src1);
  if (!D || !A) return RGN_ERROR;
  if (Mode < RGN_AND || Mode > RGN_COPY) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return RGN_ERROR;
  }
  if (Mode == RGN_COPY) {
    *D = *A;
    return D->Complexity();
  }
  TRegionData* B = CheckRgn(Src2);
  if (!B) return RGN_ERROR;
  *D = A->Combine(*B, Mode);
  return D->Complexity();
}

Integer OffsetRgn(HRGN Rgn, Integer DX, Integer DY) {
  TRegionData* D = CheckRgn(Rgn);
  if (!D) return RGN_ERROR;
  D->Offset(DX, DY);
  return D->Complexity();
}

Integer GetRgnBox(HRGN Rgn, TRect* R) {
  TRegionData* D = CheckRgn(Rgn);
  if (!D || !R) {
    if (D) SetLastError(ERROR_INVALID_PARAMETER);
    return RGN_ERROR;
  }
  *R = D->Bounds();
  return D->Complexity();
}

BOOL SetRectRgn(HRGN Rgn, Integer Left, Integer Top, Integer Right, Integer Bottom) {
  TRegionData* D = CheckRgn(Rgn);
  if (!D) return FALSE;
  *D = TRegionData(Normalized(Left, Top, Right, Bottom));
  return TRUE;
}

BOOL PtInRegion(HRGN Rgn, Integer X, Integer Y) {
  TRegionData* D = CheckRgn(Rgn);
  return D && D->Contains({X, Y}) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN Rgn, const TRect* R) {
  TRegionData* D = CheckRgn(Rgn);
  if (!D || !R) return FALSE;
  return D->Intersects(Normalized(R->Left, R->Top, R->Right, R->Bottom)) ? TRUE : FALSE;
}

BOOL EqualRgn(HRGN A, HRGN B) {
  TRegionData* X = CheckRgn(A);
  TRegionData* Y = CheckRgn(B);
  if (!X || !Y) return RGN_ERROR;
  return *X == *Y ? TRUE : FALSE;
}

}  // namespace vx
