// Multi-level titles: the tree of title cells built from "|"-separated
// column captions, and the word routines that split the captions.

#include "dbgrid/DBGridColumnsVx.h"

#include "dbgrid/DBGridVx.h"

namespace vx {

// Builds the tree of title cells: one leaf per column, made in column order, with super titles put
// above neighbouring leaves whose captions begin with the same word. CreateFieldTree drives it;
// the word routines tell it where a caption can be cut, and Union makes a super title and moves a
// run of siblings under it. The grid's own leaf array is filled on the way and goes on naming the
// leaves while the tree grows above them, so the grouping passes walk that array and not the tree.
// Word numbers and word positions count from 1, with 0 for "not found", while node and array
// indexes count from 0.
VX_IMPLEMENT_CLASS(TSuperTitleVx)
VX_IMPLEMENT_CLASS(TDBGridMultiTitleNodeVx)
VX_IMPLEMENT_CLASS(TDBGridMultiTitleTreeListVx)

namespace {

// Only single-byte characters delimit: a byte of a multi-byte UTF-8
// sequence never matches, whatever the set holds.
bool IsDelim(unsigned char C, const TSysCharSet& WordDelims) { return C < 0x80 && WordDelims.Contains(C); }

const TSysCharSet& TitleDelims() {
  static const TSysCharSet Delims{static_cast<unsigned char>('|')};
  return Delims;
}

}  // namespace

// A run of delimiters separates only once, so empty words do not exist: in "A||B" word 2 is "B" at
// position 4. For N = 2 in "Name|First" the first pass counts "Name" and skips to the "|", the
// second steps over it, counts again and returns 6. N = 0 never enters the loop and gives 0, as
// does a number beyond the last word.
Integer WordPosition(Integer N, const String& S, const TSysCharSet& WordDelims) {
  Integer Count = 0;
  std::size_t I = 0;
  const std::size_t Len = S.size();
  while (I < Len && Count != N) {
    while (I < Len && IsDelim(static_cast<unsigned char>(S[I]), WordDelims)) ++I;
    if (I < Len) ++Count;
    if (Count != N)
      while (I < Len && !IsDelim(static_cast<unsigned char>(S[I]), WordDelims)) ++I;
    else
      return static_cast<Integer>(I) + 1;
  }
  return 0;
}

// A word that is found has at least one character, so an empty result means there is no such word,
// and Pos is then 0. CreateFieldTree uses both: the empty result as a test and Pos as the place to
// cut.
String ExtractWordPos(Integer N, const String& S, const TSysCharSet& WordDelims, Integer& Pos) {
  Pos = WordPosition(N, S, WordDelims);
  if (Pos == 0) return String();
  std::size_t I = static_cast<std::size_t>(Pos - 1);
  std::size_t J = I;
  while (J < S.size() && !IsDelim(static_cast<unsigned char>(S[J]), WordDelims)) ++J;
  return S.substr(I, J - I);
}

String ExtractWord(Integer N, const String& S, const TSysCharSet& WordDelims) {
  Integer Pos = 0;
  return ExtractWordPos(N, S, WordDelims, Pos);
}

// ---------------------------------------------------------------------------
// Node
// ---------------------------------------------------------------------------

TDBGridMultiTitleNodeVx::TDBGridMultiTitleNodeVx(const String& AText, Integer AHeight, Integer AWidth)
    : FHeight(AHeight), FWidth(AWidth) {
  SetText(AText);
}

TDBGridMultiTitleNodeVx* TDBGridMultiTitleNodeVx::GetFirstChild() const {
  return Count() > 0 ? GetItem(0) : nullptr;
}

// The siblings form a ring: the last one leads back to the first, and an only child leads to
// itself. A loop over them must stop when it meets its starting node again, since null comes back
// only for a node without a parent.
TDBGridMultiTitleNodeVx* TDBGridMultiTitleNodeVx::GetNextSibling() const {
  TDBGridMultiTitleNodeVx* P = GetParent();
  if (!P || P->Count() == 0) return nullptr;
  const Integer Next = Index() + 1;
  return P->GetItem(Next < P->Count() ? Next : 0);
}

// The cast is unchecked here and in GetParent and GetRoot, so the item class given to the tree's
// constructor must be this node class or one derived from it.
TDBGridMultiTitleNodeVx* TDBGridMultiTitleNodeVx::GetItem(Integer Index) const {
  return static_cast<TDBGridMultiTitleNodeVx*>(TBaseTreeNodeVx::Items(Index));
}

TDBGridMultiTitleNodeVx* TDBGridMultiTitleNodeVx::GetParent() const {
  return static_cast<TDBGridMultiTitleNodeVx*>(TBaseTreeNodeVx::Parent());
}

// ---------------------------------------------------------------------------
// Tree
// ---------------------------------------------------------------------------

TDBGridMultiTitleTreeListVx::TDBGridMultiTitleTreeListVx(TTreeNodeClassVx ItemClass) : TTreeListVx(ItemClass) {
  GetRoot()->FNodeType = gmtnRootVx;
}

TDBGridMultiTitleNodeVx* TDBGridMultiTitleTreeListVx::GetRoot() const {
  return static_cast<TDBGridMultiTitleNodeVx*>(TTreeListVx::Root());
}

// The node comes back attached to nothing, so the caller has to attach it or delete it.
TDBGridMultiTitleNodeVx* TDBGridMultiTitleTreeListVx::CreateChild(const String& AText, Integer AHeight,
                                                                  Integer AWidth) {
  auto* Node = static_cast<TDBGridMultiTitleNodeVx*>(CreateNodeApart(AText, nullptr));
  Node->FHeight = AHeight;
  Node->FWidth = AWidth;
  return Node;
}

TDBGridMultiTitleNodeVx* TDBGridMultiTitleTreeListVx::AddChild(TDBGridMultiTitleNodeVx* ANode,
                                                               const String& AText, Integer AHeight,
                                                               Integer AWidth, TNodeAttachModeVx Mode) {
  TDBGridMultiTitleNodeVx* Node = CreateChild(AText, AHeight, AWidth);
  try {
    // A null ANode stands for the root.
    AddNode(Node, ANode ? ANode : GetRoot(), Mode, true);
  } catch (...) {
    // A node that was not attached before the failure is known only here and would leak. One that
    // already has a parent belongs to the tree and must not be deleted.
    if (!Node->Parent()) delete Node;
    throw;
  }
  return Node;
}

TDBGridMultiTitleNodeVx* TDBGridMultiTitleTreeListVx::Add(TDBGridMultiTitleNodeVx* AAfter, const String& AText,
                                                          Integer AHeight, Integer AWidth) {
  return AddChild(AAfter, AText, AHeight, AWidth, naAddAfterVx);
}

// Puts the siblings from AFrom to ATo under a new node that takes their place in the level. A run
// of one node is allowed and skips the sibling checks.
TDBGridMultiTitleNodeVx* TDBGridMultiTitleTreeListVx::Union(TDBGridMultiTitleNodeVx* AFrom,
                                                            TDBGridMultiTitleNodeVx* ATo, const String& AText,
                                                            Integer AHeight) {
  if (AFrom != ATo && (!AFrom->Parent() || ATo->Parent() != AFrom->Parent()))
    throw Exception("ATo not in level");
  // The run must go forward from AFrom to ATo among the siblings.
  if (AFrom != ATo && ATo->Index() < AFrom->Index()) throw Exception("ATo not in level");
  // The new node goes in behind ATo so that the indexes of the run, read below, do not shift. For
  // a run at 2 to 4 it lands at 5, and slides down to 2 once the three nodes have moved out.
  TDBGridMultiTitleNodeVx* Super = Add(ATo, AText, AHeight, 0);
  Super->FVLineWidth = ATo->FVLineWidth;
  TDBGridMultiTitleNodeVx* P = AFrom->Parent();
  const Integer First = AFrom->Index();
  const Integer Last = ATo->Index();
  Integer Sum = 0;
  for (Integer I = First; I <= Last; ++I) {
    // Each move takes the node out in front, so the next one slides to First.
    auto* Node = P->GetItem(First);
    MoveTo(Node, Super, naAddChildVx, true);
    // The super title takes its height out of the cells below it: with AHeight 20 a leaf of 60
    // keeps 40, so the column of cells is as high as before.
    Node->FHeight -= AHeight;
    Sum += Node->FWidth + Super->FVLineWidth;
  }
  // The lines between the joined cells belong to the super title, the line after the last one does
  // not. Widths 50 and 60 with lines of 1 sum to 51 + 61 = 112, which gives 111.
  Super->FWidth = Super->FVLineWidth > 0 ? Sum - Super->FVLineWidth : Sum;
  return Super;
}

void TDBGridMultiTitleTreeListVx::CreateFieldTree(TCustomDBGridVx* AGrid) {
  Clear();
  TLeafColArrVx& Leaves = AGrid->LeafFieldArr();
  TDBGridColumnsVx* Cols = AGrid->Columns();
  Leaves.assign(static_cast<std::size_t>(Cols->Count()), TLeafColVx());
  const bool ColLines = AGrid->Options().Contains(dgColLines);
  const bool TitleVertLines = AGrid->TitleParams()->VertLines();
  const Integer FirstRowHeight = AGrid->RowCount() > 0 ? AGrid->RowHeights(0) : AGrid->DefaultRowHeight();
  for (Integer I = 0; I < Cols->Count(); ++I) {
    TColumnVx* C = Cols->Columns(I);
    // A hidden column must add nothing to the width of a super title. The -1 is balanced either by
    // the line width of 1 that Union adds or by the + 1 made below when titles have no vertical
    // lines; the 0 is balanced in the same way by the - 1 below.
    const Integer Width = C->Visible() ? C->FullWidth() : (ColLines ? -1 : 0);
    TDBGridMultiTitleNodeVx* Node = AddChild(GetRoot(), C->Title()->Caption(), FirstRowHeight, Width, naAddChildVx);
    Node->FColumn = C;
    Node->FNodeType = gmtnColumnTitleVx;
    Node->FWIndent = C->Title()->SortMarker() != smNoneVx ? 16 : 0;
    const Integer FilterButtonWidth = C->Title()->GetFilterButtonAreaWidth();
    if (FilterButtonWidth > 0 && AGrid->STFilter()->FilterButtonDrawTime() == fbdtAlwaysVx)
      Node->FWIndent += FilterButtonWidth;
    // Title cells have to line up with the data columns even when only one of the two draws
    // vertical lines. A width of 64 becomes 63 plus its own line if only titles have lines, and 65
    // without a line if only data columns have them.
    if (TitleVertLines) {
      Node->FVLineWidth = 1;
      if (!ColLines) Node->FWidth -= 1;
    } else {
      Node->FVLineWidth = 0;
      if (ColLines) Node->FWidth += 1;
    }
    Leaves[static_cast<std::size_t>(I)] = TLeafColVx{Node, C};
  }
  // Group runs of adjacent leaves whose captions start with the same word,
  // one level per pass, until a pass changes nothing.
  const Integer N = static_cast<Integer>(Leaves.size());
  bool Changed = true;
  // A pass ends at its first union, because that changes parents and levels, and the next starts
  // again from the first leaf. Each union takes a word off its starting caption, so the passes run
  // out. "Name|First", "Name|Last" and "Age" become "First" and "Last" under "Name" after one
  // union, and the second pass finds no caption with two words.
  while (Changed) {
    Changed = false;
    for (Integer I = 0; I < N && !Changed; ++I) {
      TDBGridMultiTitleNodeVx* Start = Leaves[static_cast<std::size_t>(I)].FLeaf;
      Integer P = 0;
      if (ExtractWordPos(2, Start->Text(), TitleDelims(), P).empty()) continue;
      const String W = ExtractWord(1, Start->Text(), TitleDelims());
      Integer Last = I;
      while (Last + 1 < N) {
        TDBGridMultiTitleNodeVx* Next = Leaves[static_cast<std::size_t>(Last + 1)].FLeaf;
        // Same level is not enough: a run may only join siblings, or the
        // union below could not take them.
        if (ExtractWord(1, Next->Text(), TitleDelims()) != W || Next->Level() != Start->Level() ||
            Next->Parent() != Start->Parent())
          break;
        ++Last;
      }
      for (Integer J = I; J <= Last; ++J) {
        TDBGridMultiTitleNodeVx* Leaf = Leaves[static_cast<std::size_t>(J)].FLeaf;
        // P is where the second word of the starting caption begins, and the whole run is cut
        // there. A neighbour that consists of the shared word alone is shorter than the cut and
        // becomes blank; without the length test substr would throw for it.
        Leaf->SetText(static_cast<Integer>(Leaf->Text().size()) >= P - 1 ? Leaf->Text().substr(P - 1) : String());
      }
      TDBGridMultiTitleNodeVx* LastLeaf = Leaves[static_cast<std::size_t>(Last)].FLeaf;
      if (Start->Level() == LastLeaf->Level()) {
        Union(Start, LastLeaf, W, 20);
        Changed = true;
      }
    }
  }
}

}  // namespace vx
