#pragma once
// The form of the select-skin dialog, built in code by TskSelectSkinDialog: a list of skin names at
// (10, 10) 170 x 170, beside it a live preview (a disabled 220 x 170 form inside the dialog with its own
// frame in preview mode and a sample button, both drawn from a private skin model, PreviewSkinData), and
// OK (the default button) and Cancel (the cancel button) at (260, 200) and (340, 200), 70 x 25. Picking
// an item loads its skin into PreviewSkinData only; a double click closes the form as OK.
//
// Two variants: the list variant offers the skins of a stored-skin list (CreateEx2), the stored-skin
// variant the stored skins (TskCompressedStoredSkin) a form owns (CreateEx). Captions come from the
// string table of the controls' skin model ("MSG_PREVIEWSKIN", "MSG_PREVIEWBUTTON", "MSG_BTN_OK",
// "MSG_BTN_CANCEL"; a name the table lacks gives an empty caption), else the built-in English texts.
//
// A skin that cannot be loaded (cut short, damaged) is named with its cause in a skinned error box; the
// list and the preview go back to the last skin that loaded (none when it was the start skin), so that OK
// never answers a skin that failed.
#include <memory>
#include <vector>

#include "platform/ui/toolkit/TForm.h"

class TskCompressedSkinList;
class TskCompressedStoredSkin;
class TskResourceStrData;
class TskSkinButton;
class TskSkinData;
class TskSkinForm;
class TskSkinListBox;

/// The select-skin dialog's form; see the file comment.
class TskSelectSkinDlgForm : public TForm {
public:
  /// The stored-skin variant: the stored skins owned by AForm, ADefaultSkin selected (else the first).
  static std::unique_ptr<TskSelectSkinDlgForm> CreateEx(TComponent* AOwner, TComponent* AForm,
                                                        TskCompressedStoredSkin* ADefaultSkin,
                                                        TskSkinData* ACtrlSkinData);
  /// The list variant: the skins of ASkinList, the one at ASkinIndex selected and previewed (none when
  /// the index lies outside the list).
  static std::unique_ptr<TskSelectSkinDlgForm> CreateEx2(TComponent* AOwner, TskCompressedSkinList* ASkinList,
                                                         int ASkinIndex, TskSkinData* ACtrlSkinData);

  /// The stored skin under preview.
  TskCompressedStoredSkin* GetSelectedSkin() const;
  /// Shows the error box of a start skin that could not be loaded, if any; once the frame has its skin.
  void TellStartFailure();

  /// The list variant's list and start index (null and -1 in the stored-skin variant).
  TskCompressedSkinList* FCSkinList { nullptr };
  int FCSkinIndex { -1 };
  TskSkinForm* BSF { nullptr };
  TskSkinButton* OpenButton { nullptr };
  TskSkinButton* CancelButton { nullptr };
  TForm* PreviewForm { nullptr };
  TskSkinForm* PreviewBSF { nullptr };
  TskSkinData* PreviewSkinData { nullptr };
  TskSkinButton* PreviewButton { nullptr };
  TskSkinListBox* SkinsListBox { nullptr };
  /// The stored-skin variant's offered skins, in list order.
  std::vector<TskCompressedStoredSkin*> SkinList;

private:
  /// Steps shared by both variants, up to the filling of the list.
  TskSelectSkinDlgForm(TComponent* AOwner, TskSkinData* ACtrlSkinData);
  /// The table's text of Name, else Builtin without a table.
  String Text(const char* Name, const char* Builtin) const;
  /// Shows the preview window at its place and gives the list the focus.
  void FinishBuilding();
  void SLBOnChange(TObject* Sender);
  void SLBOnDblClick(TObject* Sender);
  /// Loads the skin of list item Index into the preview; on failure puts the preview and the list back to
  /// the last skin shown and answers the error box's text (empty on success).
  String PreviewItem(int Index);
  /// Gives the preview model the skin of list item Index (none for -1).
  void LoadPreview(int Index);
  void TellFailure(const String& Failure);

  TskSkinData* FCtrlSD { nullptr };
  TskResourceStrData* FStrings { nullptr };
  /// The list item last put into the preview (one outside the list puts nothing); -1 until one is.
  int FShownIndex { -1 };
  /// Why the start skin could not be loaded; told once the dialog's frame is skinned.
  String FStartFailure;
};
