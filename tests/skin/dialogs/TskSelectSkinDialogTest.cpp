// The select-skin dialog: what it offers and previews, its results after OK, Cancel, Escape, Enter and
// a double click, a start index outside the list, its size, and the stored-skin variant.
#include <functional>
#include <span>
#include <vector>

#include "platform/base/TMemoryStream.h"
#include "platform/ui/winsys/VirtualKeys.h"
#include "resources/EmbeddedSkins.h"
#include "skin/boxctrls/TskListBox.h"
#include "skin/boxctrls/TskSkinListBox.h"
#include "skin/controls/TskSkinButton.h"
#include "skin/controls/TskSkinStdLabel.h"
#include "skin/core/TskCompressedSkinList.h"
#include "skin/core/TskCompressedStoredSkin.h"
#include "skin/core/TskSkinData.h"
#include "skin/dialogs/TskMessageForm.h"
#include "skin/dialogs/TskSelectSkinDialog.h"
#include "skin/dialogs/TskSelectSkinDlgForm.h"
#include "skin/form/TskSkinForm.h"
#include "tests/platform/ui/AppFixture.h"
#include "tests/skin/dialogs/MessageBoxAnswer.h"
#include "tests/skin/support/EmbeddedSkinModels.h"

namespace {

// Drives the select-skin dialog over a compressed skin list owned by the application: item 0 is
// named "产品" and has no description, and item 1 is named "test" and has a Chinese description,
// each holding an embedded skin container. Each test first queues its checks with WhileOpen and
// then calls Execute. The queued step runs inside the dialog's modal loop: it pumps until idle,
// inspects the form and closes it, with Enter unless another finish is given. ClickItem turns a
// row of the names list into screen coordinates and clicks there, twice for a double click.
// Results are read from Execute and SelectedSkinIndex after the dialog has closed.
class SelectSkinDialogTest : public AppTest {
protected:
  void SetUp() override {
    AppTest::SetUp();
    List = new TskCompressedSkinList(App.get());
    TskSkinListItem* First = List->Skins()->Add();
    First->SetName("产品");
    First->SetSkin(ProductSkinContainer());
    TskSkinListItem* Second = List->Skins()->Add();
    Second->SetName("test");
    Second->SetDescription("测试皮肤（彩色）");
    Second->SetSkin(TestSkinContainer());
    Dialog = new TskSelectSkinDialog(App.get());
    Dialog->SetSkinList(List);
  }

  TskSelectSkinDlgForm* Box() const { return Dialog->DlgFrm(); }
  TskSkinListBox* Names() const { return Box()->SkinsListBox; }
  /// Runs Inspect on the open dialog, then Finish (Enter unless given).
  void WhileOpen(std::function<void()> Inspect, std::function<void()> Finish = {}) {
    // Later defers the steps until Execute's loop runs them, which is why every test calls
    // WhileOpen before Execute.
    Later([this, Inspect, Finish] {
      ASSERT_NE(Box(), nullptr);
      Display->PumpUntilIdle();
      Inspect();
      if (Finish) Finish();
      else Display->Key(VK_RETURN);
    });
  }
  void ClickItem(int Index, bool Twice = false) {
    const TRect R = Names()->ItemRect(Index);
    // ItemRect is in the list box's client coordinates, while Display->Click takes screen
    // coordinates; the point 20 pixels in lies inside the row.
    const TPoint P = Names()->ListBox->ClientToScreen({ R.Left + 20, (R.Top + R.Bottom) / 2 });
    Display->Click(P.X, P.Y);
    // The second click follows straight away, with no pause between, so the pair reaches the list
    // as a double click.
    if (Twice) Display->Click(P.X, P.Y);
    Display->PumpUntilIdle();
  }

  TskCompressedSkinList* List { nullptr };
  TskSelectSkinDialog* Dialog { nullptr };
};

TEST_F(SelectSkinDialogTest, TheDialogOffersTheNamesPreviewsTheStartSkinAndAnswersOk) {
  WhileOpen([this] {
    EXPECT_EQ(Names()->Items()->Strings(0), "产品") << "the name when there is no description";
    EXPECT_EQ(Names()->Items()->Strings(1), "测试皮肤（彩色）");
    EXPECT_EQ(Names()->ItemIndex(), 0);
    EXPECT_FALSE(Box()->PreviewSkinData->Empty);
    EXPECT_EQ(Box()->PreviewSkinData->SkinIndex(), 0);
    EXPECT_EQ(Box()->Caption(), "Select skin");
    EXPECT_EQ(TSize(Box()->ClientWidth(), Box()->ClientHeight()), TSize(420, 240));
    EXPECT_EQ(Names()->BoundsRect(), Bounds(10, 10, 170, 170));
    EXPECT_EQ(Box()->PreviewForm->BoundsRect(), Bounds(190, 10, 220, 170));
    EXPECT_TRUE(Box()->PreviewForm->Visible());
    EXPECT_FALSE(Box()->PreviewForm->Enabled());
    EXPECT_TRUE(Box()->PreviewBSF->PreviewMode);
    EXPECT_EQ(Box()->PreviewButton->Caption(), "Button");
    EXPECT_EQ(Box()->OpenButton->BoundsRect(), Bounds(260, 200, 70, 25));
    EXPECT_EQ(Box()->CancelButton->BoundsRect(), Bounds(340, 200, 70, 25));
    EXPECT_EQ(Box()->OpenButton->Caption(), "OK");
    EXPECT_EQ(Box()->CancelButton->Caption(), "Cancel");
  });
  // With start index 0 the dialog opens on the first skin and Enter answers it; the form is
  // released once Execute returns.
  EXPECT_TRUE(Dialog->Execute(0));
  EXPECT_EQ(Dialog->SelectedSkinIndex(), 0);
  EXPECT_EQ(Dialog->DlgFrm(), nullptr);
}

TEST_F(SelectSkinDialogTest, APickPreviewsOnlyInTheDialogAndTheResultFollowsHowItCloses) {
  // A model owned by the caller and bound to the same list, used to show that a pick changes only
  // the dialog's preview.
  TskSkinData Main { nullptr };
  Main.SetSkinList(List);
  Dialog->SetSkinData(&Main);
  struct Case {
    const char* How;
    std::function<void()> Finish;
    bool Result;
    int Index;
  };
  // OK, Enter and a double click all answer the picked index 1; Cancel and Escape return false
  // with the index -1.
  const Case Cases[] = {
    { "OK", [this] { ClickOn(Box()->OpenButton); }, true, 1 },
    { "Enter", [this] { Display->Key(VK_RETURN); }, true, 1 },
    { "double click", [this] { ClickItem(1, true); }, true, 1 },
    { "Cancel", [this] { ClickOn(Box()->CancelButton); }, false, -1 },
    { "Escape", [this] { Display->Key(VK_ESCAPE); }, false, -1 },
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.How);
    WhileOpen([this, &Main] {
      ClickItem(1);
      EXPECT_EQ(Box()->PreviewSkinData->SkinIndex(), 1);
      EXPECT_EQ(Main.SkinIndex(), 0) << "the caller's model is not touched";
    }, C.Finish);
    EXPECT_EQ(Dialog->Execute(0), C.Result);
    EXPECT_EQ(Dialog->SelectedSkinIndex(), C.Index);
    EXPECT_EQ(Main.SkinIndex(), 0);
  }
}

// A skin that cannot be loaded (cut short, damaged bytes) is named with its cause in the dialog's own
// skinned error box; the list and the preview go back to the last skin that loaded, and OK answers that one.
TEST_F(SelectSkinDialogTest, ASkinThatCannotBeLoadedIsToldAndTheLastGoodOneStaysTheAnswer) {
  TskSkinData Frame { nullptr };
  Frame.SetSkinList(List);
  Dialog->SetSkinData(&Frame);
  const std::span<const Byte> Whole = ProductSkinContainer();
  const std::vector<Byte> Cut = CutShortContainer(Whole);
  std::vector<Byte> Garbled(Whole.begin(), Whole.end());
  // Flips bits in 64 bytes from the middle of a copy of the product container, so its data no
  // longer reads back correctly.
  for (size_t I = Garbled.size() / 2; I < Garbled.size() / 2 + 64; ++I) Garbled[I] ^= 0x5A;
  const struct {
    const char* Name;
    std::span<const Byte> Container;
  } Damaged[] = { { "cut", Cut }, { "garbled", Garbled } };
  for (const auto& D : Damaged) {
    TskSkinListItem* Item = List->Skins()->Add();
    Item->SetName(D.Name);
    Item->SetSkin(D.Container);
  }
  // Indices 2 and 3 are the cut and garbled items appended after the two good ones. Each run picks
  // the good item 1 first, then the damaged one.
  for (int Index : { 2, 3 }) {
    SCOPED_TRACE(Index);
    std::vector<String> Told;
    WhileOpen([&] {
      ClickItem(1);
      // The box handler is set only after the good pick, so it answers just the error from the
      // damaged pick, with Enter, and records its caption and message.
      OnMessageBox([&](TskMessageForm* Error) {
        Told.push_back(Error->Caption() + ": " + Error->Message->Caption());
        EXPECT_EQ(Error->BSF->SkinData(), &Frame) << "the box has the dialog's skin";
        Display->Key(VK_RETURN);
      });
      ClickItem(Index);
      Screen->OnActiveFormChange = nullptr;
      EXPECT_EQ(Told, std::vector<String> { "Error: The skin \"" + Names()->Items()->Strings(Index) +
                                            "\" cannot be loaded: its data is damaged or cut short." });
      EXPECT_EQ(Names()->ItemIndex(), 1) << "the list is back on the last good skin";
      EXPECT_EQ(Box()->PreviewSkinData->SkinIndex(), 1);
      EXPECT_FALSE(Box()->PreviewSkinData->Empty) << "its preview shows again";
    });
    EXPECT_TRUE(Dialog->Execute(0));
    EXPECT_EQ(Dialog->SelectedSkinIndex(), 1);
  }

  // A start skin that fails is told before the dialog shows; the dialog is looked at once the box is gone.
  std::vector<String> Told;
  // Start index 3 is the garbled skin. Its error box comes up before the dialog does, so the
  // inspection is queued from inside the box handler, after Enter has closed the box.
  OnMessageBox([&](TskMessageForm* Error) {
    Told.push_back(Error->Message->Caption());
    Display->Key(VK_RETURN);
    WhileOpen([&] {
      EXPECT_EQ(Names()->ItemIndex(), -1);
      EXPECT_TRUE(Box()->PreviewSkinData->Empty);
    });
  });
  EXPECT_TRUE(Dialog->Execute(3));
  EXPECT_EQ(Told, std::vector<String> { "The skin \"garbled\" cannot be loaded: its data is damaged or cut short." });
  EXPECT_EQ(Dialog->SelectedSkinIndex(), -1) << "OK never answers a skin that failed";
}

TEST_F(SelectSkinDialogTest, AStartOutsideTheListPreviewsNothingAndOkAnswersThatIndex) {
  WhileOpen([this] {
    EXPECT_EQ(Names()->ItemIndex(), -1);
    EXPECT_TRUE(Box()->PreviewSkinData->Empty);
  });
  EXPECT_TRUE(Dialog->Execute(-1));
  EXPECT_EQ(Dialog->SelectedSkinIndex(), -1);
}

TEST_F(SelectSkinDialogTest, WithoutAListNothingShowsAndTheLastResultStays) {
  // A first run with a list gives the result 1, which must survive the later run without a list.
  WhileOpen([] {});
  ASSERT_TRUE(Dialog->Execute(1));
  const int Forms = Screen->FormCount();
  // Deleting the list clears the dialog's reference to it, as SkinList shows; Execute then returns
  // false and creates no form.
  delete List;
  EXPECT_EQ(Dialog->SkinList(), nullptr);
  EXPECT_FALSE(Dialog->Execute(0));
  EXPECT_EQ(Dialog->SelectedSkinIndex(), 1);
  EXPECT_EQ(Screen->FormCount(), Forms);
}

TEST_F(SelectSkinDialogTest, ASkinnedFrameKeepsAtLeastTheDialogSizeAndItsMinimum) {
  TskSkinData Frame { nullptr };
  Frame.SetSkinList(List);
  Dialog->SetSkinData(&Frame);
  // With skin data the frame is skinned, and its client size is the larger of the dialog's own 420
  // x 240 and the skinned frame's minimums.
  WhileOpen([this] {
    EXPECT_TRUE(Box()->BSF->SkinSupport());
    EXPECT_EQ(Box()->ClientWidth(), std::max(420, Box()->BSF->GetMinWidth()));
    EXPECT_EQ(Box()->ClientHeight(), std::max(240, Box()->BSF->GetMinHeight()));
  });
  EXPECT_TRUE(Dialog->Execute(0));
}

TEST_F(SelectSkinDialogTest, TheStoredSkinVariantOffersTheOwnersStoredSkins) {
  // Stored skins owned by the application are listed in creation order, each under its description
  // if it has one and under its name otherwise; only the first is loaded with container bytes.
  auto* First = new TskCompressedStoredSkin(App.get());
  First->SetName("skinA");
  First->SetDescription("蓝色");
  TMemoryStream Container;
  Container.WriteBuffer(ProductSkinContainer().data(), Int64(ProductSkinContainer().size()));
  First->LoadFromCompressStream(&Container);
  auto* Second = new TskCompressedStoredSkin(App.get());
  Second->SetName("skinB");
  WhileOpen([this] {
    EXPECT_EQ(Names()->Items()->Count(), 2);
    EXPECT_EQ(Names()->Items()->Strings(0), "蓝色");
    EXPECT_EQ(Names()->Items()->Strings(1), "skinB");
    EXPECT_EQ(Names()->ItemIndex(), 1);
    ClickItem(0);
  });
  // Starting from Second selects row 1, and the click on row 0 makes First the answer.
  EXPECT_TRUE(Dialog->Execute(Second));
  EXPECT_EQ(Dialog->SelectedSkin(), First);
  // Escape cancels the dialog, after which SelectedSkin is null.
  WhileOpen([] {}, [this] { Display->Key(VK_ESCAPE); });
  EXPECT_FALSE(Dialog->Execute(First));
  EXPECT_EQ(Dialog->SelectedSkin(), nullptr);
}

}  // namespace
