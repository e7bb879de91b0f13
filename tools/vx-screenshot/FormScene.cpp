/*
 * Builds a data-entry form in code, without showing it, and returns pointers to its controls.
 * Place creates each control except the two tab sheets, Caption adds labels on top of it, and
 * BuildCustomerForm calls both in tab order. The form owns everything, so the returned pointers
 * are good only while it lives.
 */
#include "tools/vx-screenshot/FormScene.h"

#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Mask.h"
#include "platform/vcl/StdCtrls.h"

namespace vx {

namespace {

// The form is the owner and frees the control, while Parent decides where it shows, so Left and
// Top count from Parent's client area.
template <class T>
T* Place(TForm* Form, TWinControl* Parent, const char* Name, int Left, int Top, int Width, int Height) {
  auto* C = new T(Form);
  C->SetName(Name);
  C->SetBounds(Left, Top, Width, Height);
  C->SetParent(Parent);
  return C;
}

// Focus must already exist, so a label is made after the control that its accelerator key reaches.
TLabel* Caption(TForm* Form, TWinControl* Parent, const char* Name, const char* Text, int Left, int Top,
                TWinControl* Focus = nullptr) {
  auto* L = Place<TLabel>(Form, Parent, Name, Left, Top, 60, 13);
  L->SetCaption(Text);
  L->SetFocusControl(Focus);
  return L;
}

void AddItems(TStrings* Items, std::initializer_list<const char*> Texts) {
  for (const char* S : Texts) Items->Add(S);
}

}  // namespace

TCustomerForm BuildCustomerForm(TComponent* Owner, int Left, int Top) {
  TCustomerForm S;
  auto* F = new TForm(Owner, 0);
  S.Form = F;
  F->SetName("CustomerForm");
  F->SetCaption("Customer");
  // With poDesigned the form opens at Left, Top instead of being centred or placed by the system.
  F->SetPosition(poDesigned);
  F->SetBorderStyle(bsDialog);
  F->SetBounds(Left, Top, 640, 480);

  // The header: a raised strip with a bold title.
  S.Header = Place<TPanel>(F, F, "Header", 0, 0, 100, 41);
  // Alignment stretches the strip over the client width, so of the bounds above only the height of
  // 41 lasts.
  S.Header->SetAlign(alTop);
  S.Header->SetCaption("");
  S.Title = Caption(F, S.Header, "Title", "Customer details", 12, 14);
  S.Title->Font()->SetStyle(TFontStyles{fsBold});

  // Left column; the controls are made in tab order.
  S.Name = Place<TEdit>(F, F, "Name", 88, 56, 210, 21);
  S.Name->SetText("Ada Lovelace");
  // The accelerator letters N, P, O, A, L, I, R, K, C and G are distinct across the form; a new
  // caption needs an unused one.
  S.NameLabel = Caption(F, F, "NameLabel", "&Name:", 12, 60, S.Name);

  S.Phone = Place<TMaskEdit>(F, F, "Phone", 88, 86, 120, 21);
  // Naming an edit gives it its name as text, as in the class library.
  S.Phone->SetText("");
  S.Phone->SetEditMask(kCustomerPhoneMask);
  S.PhoneLabel = Caption(F, F, "PhoneLabel", "&Phone:", 12, 90, S.Phone);

  S.Notes = Place<TMemo>(F, F, "Notes", 88, 116, 210, 82);
  // Naming the memo filled it with "Notes", which would otherwise stay as the first line.
  S.Notes->Lines()->Clear();
  S.Notes->Lines()->Add("Prefers contact by mail.");
  S.Notes->Lines()->Add("Account opened in 1843.");
  S.Notes->Lines()->Add("Pays on time.");
  S.NotesLabel = Caption(F, F, "NotesLabel", "N&otes:", 12, 120, S.Notes);

  S.Active = Place<TCheckBox>(F, F, "Active", 88, 208, 150, 17);
  S.Active->SetCaption("&Active customer");
  S.Active->SetChecked(true);
  S.Newsletter = Place<TCheckBox>(F, F, "Newsletter", 88, 232, 150, 17);
  S.Newsletter->SetCaption("News&letter");
  S.Newsletter->SetAllowGrayed(true);
  S.Newsletter->SetState(cbGrayed);

  S.Payment = Place<TRadioGroup>(F, F, "Payment", 12, 260, 286, 105);
  S.Payment->SetCaption("Payment");
  AddItems(S.Payment->Items(), {"&Invoice", "Credit ca&rd", "Ban&k transfer"});
  // Indexes count from 0, so 1 checks "Credit card"; the items must be there first.
  S.Payment->SetItemIndex(1);

  // Right column.
  S.Country = Place<TComboBox>(F, F, "Country", 392, 56, 224, 21);
  S.Country->SetStyle(csDropDownList);
  AddItems(S.Country->Items(), {"France", "Germany", "Italy", "Spain", "United Kingdom"});
  S.Country->SetItemIndex(4);
  S.CountryLabel = Caption(F, F, "CountryLabel", "&Country:", 320, 60, S.Country);

  S.Groups = Place<TListBox>(F, F, "Groups", 392, 86, 224, 82);
  AddItems(S.Groups->Items(), {"Retail", "Wholesale", "Government", "Education", "Non-profit"});
  S.Groups->SetItemIndex(1);
  S.GroupsLabel = Caption(F, F, "GroupsLabel", "&Groups:", 320, 90, S.Groups);

  S.Rating = Place<TScrollBar>(F, F, "Rating", 392, 176, 224, 17);
  // Position 3 in the range 0 to 10.
  S.Rating->SetParams(3, 0, 10);

  S.Pages = Place<TPageControl>(F, F, "Pages", 320, 208, 296, 157);
  S.GeneralPage = new TTabSheet(F);
  S.GeneralPage->SetName("GeneralPage");
  S.GeneralPage->SetCaption("General");
  // This attaches the sheet to the page control, which sizes it; the order of these calls is the
  // order of the tabs.
  S.GeneralPage->SetPageControl(S.Pages);
  S.HistoryPage = new TTabSheet(F);
  S.HistoryPage->SetName("HistoryPage");
  S.HistoryPage->SetCaption("History");
  S.HistoryPage->SetPageControl(S.Pages);
  auto* Since = Caption(F, S.GeneralPage, "SinceLabel", "Customer since 1843", 10, 12);
  Since->SetAutoSize(true);
  auto* Orders = Caption(F, S.HistoryPage, "OrdersLabel", "12 orders, none open", 10, 12);
  Orders->SetAutoSize(true);
  S.Pages->SetActivePage(S.GeneralPage);

  // The buttons, bottom right.
  const int ButtonTop = F->ClientHeight() - 37;
  S.Ok = Place<TButton>(F, F, "Ok", F->ClientWidth() - 172, ButtonTop, 75, 25);
  S.Ok->SetCaption("OK");
  S.Ok->SetDefault(true);
  S.Ok->SetModalResult(mrOk);
  S.Cancel = Place<TButton>(F, F, "Cancel", F->ClientWidth() - 87, ButtonTop, 75, 25);
  S.Cancel->SetCaption("Cancel");
  S.Cancel->SetCancel(true);
  S.Cancel->SetModalResult(mrCancel);

  // SetFocus needs a visible form; the active control is only remembered until then.
  F->SetActiveControl(S.Name);
  return S;
}

}  // namespace vx
