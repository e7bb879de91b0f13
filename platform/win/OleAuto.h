#pragma once
// Late-bound automation: objects of another program reached by name, the way
// an automation client drives a spreadsheet or a word processor. A call is a
// property get, a property put or a method call by name with Variant
// arguments; an object is held in a Variant and stays alive while any
// Variant holds it. Programs find a server by its program identifier
// ("Excel.Application") in a registry of server factories that the
// application fills: there is no system registry of servers here.
//
//   Variant App = CreateOleObject("Excel.Application");
//   Variant Sheet = OlePropertyGet(OleFunction(OlePropertyGet(App, "WorkBooks"), "Add"), "ActiveSheet");
//   OlePropertySet(OlePropertyGet(Sheet, "Cells", {1, 1}), "Value", "Total");
//
// One real server comes with the platform: LibreOffice Calc, driven through
// its UNO interface by a helper process (RegisterLibreOfficeCalcOleServer).

#include <functional>
#include <memory>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/Types.h"
#include "platform/rtl/Variant.h"

namespace vx {

// ---- result codes of the automation layer ----

inline constexpr HRESULT DISP_E_UNKNOWNNAME = static_cast<HRESULT>(0x80020006u);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005u);
inline constexpr HRESULT DISP_E_EXCEPTION = static_cast<HRESULT>(0x80020009u);
inline constexpr HRESULT DISP_E_BADPARAMCOUNT = static_cast<HRESULT>(0x8002000Eu);
inline constexpr HRESULT CO_E_CLASSSTRING = static_cast<HRESULT>(0x800401F3u);
inline constexpr HRESULT CO_E_SERVER_EXEC_FAILURE = static_cast<HRESULT>(0x80080005u);
inline constexpr HRESULT RPC_E_DISCONNECTED = static_cast<HRESULT>(0x80010108u);
inline constexpr HRESULT RPC_E_TIMEOUT = static_cast<HRESULT>(0x8001011Fu);

// ---- errors ----

// Every failure of the automation layer.
VX_DECLARE_EXCEPTION(EOleError, Exception)

// A failure with its result code: "Invalid class string" (CO_E_CLASSSTRING)
// for a program identifier without a server, "Unknown name."
// (DISP_E_UNKNOWNNAME) for a name the object does not have.
class EOleSysError : public EOleError {
  VX_CLASS(EOleSysError, EOleError)
 public:
  EOleSysError(const String& Message, HRESULT ErrorCode) : EOleError(Message), FErrorCode(ErrorCode) {}
  HRESULT ErrorCode() const { return FErrorCode; }

 private:
  HRESULT FErrorCode;
};

// An error the server reported for a call (DISP_E_EXCEPTION): its own text
// and the name of the server that raised it.
class EOleException : public EOleSysError {
  VX_CLASS(EOleException, EOleSysError)
 public:
  EOleException(const String& Message, HRESULT ErrorCode, const String& Source)
      : EOleSysError(Message, ErrorCode), FSource(Source) {}
  const String& Source() const { return FSource; }

 private:
  String FSource;
};

// ---- automation objects ----

// The kinds of call, with the numbers of the dispatch interface.
inline constexpr Word DISPATCH_METHOD = 1;
inline constexpr Word DISPATCH_PROPERTYGET = 2;
inline constexpr Word DISPATCH_PROPERTYPUT = 4;

using TOleArgs = std::vector<Variant>;

// An automation object as a server implements it: one entry for every call,
// by name (servers match names without regard to case). A property put gets
// the value to put as the last argument. An unknown name raises EOleSysError
// with DISP_E_UNKNOWNNAME; an error of the call itself EOleException.
class IDispatch {
 public:
  virtual ~IDispatch() = default;
  virtual Variant Invoke(const String& Name, Word Flags, const TOleArgs& Args) = 0;
};

// A Variant holding the object (shared: copies of the Variant hold the same
// object, the last one to go releases it).
Variant VarFromDispatch(std::shared_ptr<IDispatch> Dispatch);
bool VarIsDispatch(const Variant& V);
// The object a Variant holds; EOleError "Variant does not reference an
// automation object" for any other Variant.
std::shared_ptr<IDispatch> VarToDispatch(const Variant& V);
// The type code of such Variants.
TVarType VarDispatchType();

// The calls on an object held in a Variant. Errors of the server pass as
// they are when they are automation errors; any other error becomes an
// EOleException with its text.
Variant OlePropertyGet(const Variant& Obj, const String& Name, const TOleArgs& Args = {});
void OlePropertySet(const Variant& Obj, const String& Name, const Variant& Value);
void OlePropertySet(const Variant& Obj, const String& Name, const TOleArgs& Args, const Variant& Value);
Variant OleFunction(const Variant& Obj, const String& Name, const TOleArgs& Args = {});
void OleProcedure(const Variant& Obj, const String& Name, const TOleArgs& Args = {});

// ---- servers ----

// Makes a new object of a server: what CreateOleObject answers.
using TOleServerFactory = std::function<Variant()>;

// Registers Factory under the program identifier (matched without regard to
// case) and returns the factory registered there before (empty when none).
// An empty Factory removes the registration.
TOleServerFactory RegisterOleServer(const String& ProgID, TOleServerFactory Factory);
bool IsOleServerRegistered(const String& ProgID);
// Raises EOleSysError "Invalid class string" when no server is registered
// under the program identifier.
void CheckOleClassString(const String& ProgID);
// A new object of the server registered under ClassName: "Invalid class
// string" without one; a factory that fails raises EOleSysError with its text
// (CO_E_SERVER_EXEC_FAILURE) unless its error is an automation error already.
Variant CreateOleObject(const String& ClassName);

// Registers a factory for as long as it lives, then puts back what was
// registered before.
class TOleServerRegistration {
 public:
  TOleServerRegistration(const String& ProgID, TOleServerFactory Factory);
  ~TOleServerRegistration();
  TOleServerRegistration(const TOleServerRegistration&) = delete;
  TOleServerRegistration& operator=(const TOleServerRegistration&) = delete;

 private:
  String FProgID;
  TOleServerFactory FPrevious;
};

// ---- the LibreOffice Calc server ----

// How the LibreOffice server starts. Empty programs are looked up: the
// environment's VX_OLE_PYTHON3 and VX_OLE_SOFFICE first, then Debian's
// /usr/bin/python3 (which has the UNO bridge, python3-uno) and "soffice" on
// the path.
struct TLibreOfficeOleOptions {
  String Python3;
  String Soffice;
  // Seconds LibreOffice may take to start, and one call to answer; past
  // either the helper and its LibreOffice are ended and the call raises.
  Integer StartTimeLimit = 90;
  Integer CallTimeLimit = 120;
};

// A factory whose application object is a LibreOffice Calc of its own:
// headless, with a profile of its own in a temporary folder, run by a helper
// process (a Python script on the UNO bridge) that answers the calls of the
// spreadsheet application's object model: the application (Workbooks,
// ActiveWorkbook, ActiveSheet, Selection, Visible, EnableEvents,
// DefaultFilePath, Quit), workbooks (Add, Count, Item, ActiveSheet,
// Worksheets, SaveAs by the file's extension, Close), sheets (Cells, Range,
// Columns, Rows, Name) and ranges (Item, Value, Formula, NumberFormat,
// alignments, WrapText, Orientation, Font, Interior, Borders, MergeCells,
// ColumnWidth, Width, Select, Activate). Text put into a cell is read as
// that program reads typed input: a leading apostrophe makes the rest text, a
// leading "=" a formula, a number a number, unless the cell has the text
// format "@". LibreOffice ends when Quit is called or the last reference to
// any of its objects goes. Starting fails with EOleSysError
// (CO_E_SERVER_EXEC_FAILURE) when Python, the bridge or LibreOffice is
// missing or does not start in time.
TOleServerFactory LibreOfficeCalcOleServerFactory(const TLibreOfficeOleOptions& Options = TLibreOfficeOleOptions());
// Registers that factory under ProgID; returns what was registered before.
TOleServerFactory RegisterLibreOfficeCalcOleServer(const String& ProgID = "Excel.Application",
                                                   const TLibreOfficeOleOptions& Options = TLibreOfficeOleOptions());

}  // namespace vx
