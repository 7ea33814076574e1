// The main window's log memo when memory runs out inside it: the memo's own handling of a line fails, not
// the making of the line.
#include <new>
#include <optional>
#include <vector>

#include "engine/libav/FFmpegLogger.h"
#include "platform/base/ScopeGuard.h"
#include "platform/ui/toolkit/EditMessages.h"
#include "platform/ui/toolkit/TMemo.h"
#include "tests/app/forms/ConverterFormsFixture.h"
#include "tests/app/forms/FailingAllocation.h"

namespace {

using TForm1LogMemoTest = ConverterFormsTest;

// The memo finds no memory while it puts a line in: that line is left out without a box, the memo's text
// stays as it was, and the next line is logged after the ones before.
TEST_F(TForm1LogMemoTest, ALineTheMemoFindsNoMemoryForIsLeftOutAndTheNextIsLogged) {
  TForm1& Form = Main();
  std::vector<String> Boxes;
  Answer("MessageBox", [&](TCustomForm* ABox) {
    Boxes.push_back(MessageText(ABox));
    Press(ABox, "OK");
  });
  TStrings* Log = Form.mmoLog->Lines();
  const auto LastLineEndsWith = [&](const String& AText) {
    return Log->Count() > 0 && Log->Strings(Log->Count() - 1).ends_with(AText);
  };
  Form.FFLogger->Log(nullptr, llInfo, "before");
  ASSERT_TRUE(PumpUntil([&] { return LastLineEndsWith("before"); }));
  const int LinesBefore = Log->Count();
  const String Before = Form.mmoLog->Text();

  // The memo's handling of the line's text runs out of memory at its first allocation.
  const TWndMethod MemoProc = Form.mmoLog->WindowProc();
  bool MemoFailed = false;
  Form.mmoLog->SetWindowProc([&](TMessage& AMessage) {
    std::optional<TFailingAllocation> Failing;
    if (AMessage.Msg == EM_REPLACESEL &&
        String(reinterpret_cast<const char*>(AMessage.LParam)).find("without memory") != String::npos)
      Failing.emplace();
    try {
      MemoProc(AMessage);
    } catch (const std::bad_alloc&) {
      MemoFailed = true;
      throw;
    }
  });
  const ScopeGuard PlainMemo([&] { Form.mmoLog->SetWindowProc(MemoProc); });
  Form.FFLogger->Log(nullptr, llInfo, "without memory");
  Form.FFLogger->Log(nullptr, llInfo, "with memory");
  ASSERT_TRUE(PumpUntil([&] { return LastLineEndsWith("with memory"); }));

  EXPECT_TRUE(MemoFailed) << "the memo's handling of the line ran out of memory";
  EXPECT_EQ(Log->Count(), LinesBefore + 1);
  EXPECT_EQ(Form.mmoLog->Text().substr(0, Before.size()), Before);
  EXPECT_TRUE(Boxes.empty()) << Boxes.front();
}

}  // namespace
