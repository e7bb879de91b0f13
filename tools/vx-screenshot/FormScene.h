#pragma once
// The "Customer" form: a classic data-entry dialog with one of each of the
// standard controls, laid out as a designer would. vx-screenshot shows it
// and the end-to-end tests drive it, so both see the same layout.

namespace vx {

class TButton;
class TCheckBox;
class TComboBox;
class TComponent;
class TEdit;
class TForm;
class TLabel;
class TListBox;
class TMaskEdit;
class TMemo;
class TPageControl;
class TPanel;
class TRadioGroup;
class TScrollBar;
class TTabSheet;

// The controls of the form; the form owns them all.
struct TCustomerForm {
  TForm* Form = nullptr;
  TPanel* Header = nullptr;
  TLabel* Title = nullptr;
  TLabel* NameLabel = nullptr;  // "&Name:" focuses Name
  TEdit* Name = nullptr;
  TLabel* PhoneLabel = nullptr;  // "&Phone:" focuses Phone
  TMaskEdit* Phone = nullptr;
  TLabel* NotesLabel = nullptr;  // "N&otes:" focuses Notes
  TMemo* Notes = nullptr;
  TCheckBox* Active = nullptr;      // checked
  TCheckBox* Newsletter = nullptr;  // grayed, AllowGrayed
  TRadioGroup* Payment = nullptr;   // three items, the second checked
  TLabel* CountryLabel = nullptr;   // "&Country:" focuses Country
  TComboBox* Country = nullptr;
  TLabel* GroupsLabel = nullptr;  // "&Groups:" focuses Groups
  TListBox* Groups = nullptr;
  TScrollBar* Rating = nullptr;
  TPageControl* Pages = nullptr;
  TTabSheet* GeneralPage = nullptr;
  TTabSheet* HistoryPage = nullptr;
  TButton* Ok = nullptr;      // Default, mrOk
  TButton* Cancel = nullptr;  // Cancel, mrCancel
};

// The phone number mask of the form.
inline constexpr const char* kCustomerPhoneMask = "!\\(999\\) 000-0000;1;_";

// Builds the form (640 x 480 at Left, Top; not shown) with the focus set to
// go to the name edit when it shows. Owner owns the form.
TCustomerForm BuildCustomerForm(TComponent* Owner, int Left = 80, int Top = 60);

}  // namespace vx
