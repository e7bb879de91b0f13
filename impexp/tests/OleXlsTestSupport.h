#pragma once
// A recording stand-in for the spreadsheet application: every object it
// hands out is named by the path of calls that made it ("Sheet.Cells.Item(2,1)"),
// and every call is kept in order. Gets answer a new object, except for the
// few numbers the export reads (the sheet's font size, column widths); a
// test may make any call fail.

#include <functional>
#include <memory>
#include <vector>

#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/win/OleAuto.h"

namespace vx::test {

struct TOleCall {
  String Path;  // the object called
  String Name;
  Word Flags = 0;
  TOleArgs Args;  // a put's value last

  // "Sheet.Cells(1,2).Value" (without the value of a put)
  String Text() const;
  bool IsPut() const { return Flags == DISPATCH_PROPERTYPUT; }
  const Variant& PutValue() const { return Args.back(); }
};

class TFakeExcel {
 public:
  std::vector<TOleCall> Calls;
  // Raises when it answers true for a call, before the call is recorded as done.
  std::function<bool(const TOleCall&)> FailWhen;
  Double FontSize = 10;
  Double ColumnWidth = 8.43;
  Double Width = 48;
  Integer Alive = 0;

  // The factory to register: each application it makes records here.
  TOleServerFactory Factory();

  // Index of the first call whose text (with " = value" for a put) equals
  // Line, from From on; -1 when there is none.
  Integer Find(const String& Line, Integer From = 0) const;
  // Every call as text, one line each, puts with " = value".
  std::vector<String> Lines() const;
  // The puts of that property name, in order.
  std::vector<const TOleCall*> Puts(const String& Name) const;
};

namespace detail {

inline String ArgText(const Variant& V);

class TFakeObject : public IDispatch {
 public:
  TFakeObject(TFakeExcel* Owner, String Path) : FOwner(Owner), FPath(std::move(Path)) { ++FOwner->Alive; }
  ~TFakeObject() override { --FOwner->Alive; }
  const String& Path() const { return FPath; }

  Variant Invoke(const String& Name, Word Flags, const TOleArgs& Args) override {
    TOleCall Call{FPath, Name, Flags, Args};
    if (FOwner->FailWhen && FOwner->FailWhen(Call)) throw EOleException("The fake refused " + Call.Text(), DISP_E_EXCEPTION, "fake");
    FOwner->Calls.push_back(Call);
    if (Flags == DISPATCH_PROPERTYPUT) return Unassigned();
    if (Name == "Size") return FOwner->FontSize;
    if (Name == "ColumnWidth") return FOwner->ColumnWidth;
    if (Name == "Width") return FOwner->Width;
    // Short names for the objects every line would otherwise start with.
    String Child = Name == "ActiveSheet" ? String("Sheet") : Name == "Selection" ? String("Selection") : Call.Text();
    return VarFromDispatch(std::make_shared<TFakeObject>(FOwner, Child));
  }

 private:
  TFakeExcel* FOwner;
  String FPath;
};

inline String ArgText(const Variant& V) {
  if (VarIsDispatch(V)) {
    auto* F = dynamic_cast<TFakeObject*>(VarToDispatch(V).get());
    return F ? F->Path() : String("<object>");
  }
  if (VarIsArray(V)) return "<array>";
  if (VarIsNull(V)) return "<null>";
  return VarToStr(V);
}

}  // namespace detail

inline String TOleCall::Text() const {
  String T = Path + "." + Name;
  const std::size_t N = IsPut() ? Args.size() - 1 : Args.size();
  if (N > 0) {
    T += "(";
    for (std::size_t I = 0; I < N; ++I) T += (I ? "," : "") + detail::ArgText(Args[I]);
    T += ")";
  }
  return T;
}

inline TOleServerFactory TFakeExcel::Factory() {
  return [this] { return VarFromDispatch(std::make_shared<detail::TFakeObject>(this, "App")); };
}

inline std::vector<String> TFakeExcel::Lines() const {
  std::vector<String> Out;
  for (const TOleCall& C : Calls) Out.push_back(C.IsPut() ? C.Text() + " = " + detail::ArgText(C.PutValue()) : C.Text());
  return Out;
}

inline Integer TFakeExcel::Find(const String& Line, Integer From) const {
  const std::vector<String> All = Lines();
  for (Integer I = std::max<Integer>(From, 0); I < Integer(All.size()); ++I)
    if (All[std::size_t(I)] == Line) return I;
  return -1;
}

inline std::vector<const TOleCall*> TFakeExcel::Puts(const String& Name) const {
  std::vector<const TOleCall*> Out;
  for (const TOleCall& C : Calls)
    if (C.IsPut() && C.Name == Name) Out.push_back(&C);
  return Out;
}

}  // namespace vx::test
