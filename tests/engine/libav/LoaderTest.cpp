/*
 * Checks the loader that maps the FFmpeg and SDL libraries in named sets, binds their exports into
 * the Lib* function tables and records failures in LastErrMsg. Each set is loaded by system
 * search, or from a library folder when one is set. The fixture resets the loader before each
 * test, and the helpers ask the dynamic loader and the disk where a binding came from. The death
 * tests run in a fresh child process, because one copy of a library mapped earlier would hide
 * which copy the loader picked. The last test checks that TFloatingPointMask masks every SSE
 * exception and puts MXCSR back exactly.
 */
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>
#include <xmmintrin.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "engine/libav/AVCodecStubs.h"
#include "engine/libav/AVFilterStubs.h"
#include "engine/libav/AVFormatStubs.h"
#include "engine/libav/AVUtilStubs.h"
#include "engine/libav/FFmpegLoader.h"
#include "engine/libav/SwResampleStubs.h"
#include "engine/libav/SwScaleStubs.h"
#include "engine/libav/TFloatingPointMask.h"
#include "engine/libav/libsdl.h"
#include "platform/base/Exception.h"
#include "tests/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

// The file a bound entry point lives in, as the dynamic loader names it.
String ModuleOf(const void* AEntryPoint) {
  // dladdr returns nonzero only when the address lies in a mapped object; an empty String stands
  // for both "not found" and "no file name".
  Dl_info Info {};
  return dladdr(AEntryPoint, &Info) && Info.dli_fname ? String(Info.dli_fname) : String();
}

bool IsMapped(const String& AFileName) {
  // RTLD_NOLOAD returns a handle only for an object already mapped and never maps one, so the
  // probe loads nothing; the reference it takes is dropped again at once.
  void* Handle = dlopen(AFileName.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (Handle) dlclose(Handle);
  return Handle != nullptr;
}

// The installed file of a soname, found without loading it.
String SystemLibrary(const String& ASoname) {
  // The directories are tried in this order and the first hit wins; canonical resolves symlinks so
  // the result compares equal to other canonical paths, and an empty String means no directory
  // holds the soname.
  for (const char* Dir : { "/usr/lib/x86_64-linux-gnu", "/lib/x86_64-linux-gnu", "/usr/lib64", "/usr/lib", "/lib" })
    if (fs::exists(fs::path(Dir) / ASoname)) return fs::canonical(fs::path(Dir) / ASoname);
  return {};
}

// Every test starts from a loader with nothing loaded and no library folder.
class LoaderTest : public testing::Test {
protected:
  void SetUp() override {
    // The reset must run before any test's own Load, since FFLoader is one process-wide object
    // shared by all tests.
    FFLoader.Unload(PlayerLibraries);
    FFLoader.SetLibraryPath("");
  }
  // Clearing the path again keeps a scratch folder that a test deletes from being searched by the
  // next test.
  void TearDown() override { FFLoader.SetLibraryPath(""); }
};

}  // namespace

TEST_F(LoaderTest, SystemSearchLoadsEverySetAndBindsEveryExport) {
  ASSERT_TRUE(FFLoader.Load(PlayerLibraries)) << FFLoader.LastErrMsg();
  EXPECT_TRUE(FFLoader.Loaded(PlayerLibraries));
  // Loading PlayerLibraries also makes ProbeLibraries report loaded, while avDevice stays out of
  // it.
  EXPECT_TRUE(FFLoader.Loaded(ProbeLibraries));
  EXPECT_FALSE(FFLoader.Loaded(avDevice));

// Each ZORVIK_*_EXPORTS list expands its argument macro once per export, so each bound pointer
// gets its own check, labelled with its name by #name.
#define EXPECT_ENTRY(table, name) EXPECT_NE(table.name, nullptr) << #name;
#define AVCODEC_ENTRY(name) EXPECT_ENTRY(LibAVCodec, name)
#define AVFILTER_ENTRY(name) EXPECT_ENTRY(LibAVFilter, name)
#define AVFORMAT_ENTRY(name) EXPECT_ENTRY(LibAVFormat, name)
#define AVUTIL_ENTRY(name) EXPECT_ENTRY(LibAVUtil, name)
#define SWSCALE_ENTRY(name) EXPECT_ENTRY(LibSwScale, name)
#define SWRESAMPLE_ENTRY(name) EXPECT_ENTRY(LibSwResample, name)
#define SDL_ENTRY(name) EXPECT_ENTRY(LibSDL, name)
  ZORVIK_AVCODEC_EXPORTS(AVCODEC_ENTRY)
  ZORVIK_AVFILTER_EXPORTS(AVFILTER_ENTRY)
  ZORVIK_AVFORMAT_EXPORTS(AVFORMAT_ENTRY)
  ZORVIK_AVUTIL_EXPORTS(AVUTIL_ENTRY)
  ZORVIK_SWSCALE_EXPORTS(SWSCALE_ENTRY)
  ZORVIK_SWRESAMPLE_EXPORTS(SWRESAMPLE_ENTRY)
  ZORVIK_SDL_EXPORTS(SDL_ENTRY)

  // The entry points really reach the libraries.
  EXPECT_EQ(String(LibAVUtil.av_get_pix_fmt_name(AV_PIX_FMT_YUV420P)), "yuv420p");
  // A call through the bound pointer, so a null or misbound entry fails here and not only in the
  // null checks above.
  EXPECT_NE(LibAVCodec.avcodec_find_encoder_by_name("mpeg4"), nullptr);
  // With no library path set, the file that holds avcodec_open2 must be the installed system copy;
  // both sides are canonical paths.
  EXPECT_EQ(fs::canonical(ModuleOf(reinterpret_cast<void*>(LibAVCodec.avcodec_open2))).string(),
            SystemLibrary("libavcodec.so.59"));
}

TEST_F(LoaderTest, LoadingTwiceAndUnloadingKeepsTheLibrariesAndTheirEntryPoints) {
  // A second Load of a set already loaded must not rebind, so the pointer taken here must survive
  // every later step.
  ASSERT_TRUE(FFLoader.Load(ProbeLibraries)) << FFLoader.LastErrMsg();
  const auto OpenInput = LibAVFormat.avformat_open_input;
  ASSERT_TRUE(FFLoader.Load(ProbeLibraries));
  EXPECT_EQ(LibAVFormat.avformat_open_input, OpenInput);

  FFLoader.Unload(ProbeLibraries);
  // Unload only clears the loaded marks: the libraries stay mapped and the tables keep their
  // pointers, so code still holding them can go on calling.
  for (TLibrary Lib : { avCodec, avFormat, avUtil, swScale, myUtil }) EXPECT_FALSE(FFLoader.Loaded(Lib)) << Lib;
  // Still mapped and still callable: a component that was using the libraries keeps working.
  EXPECT_TRUE(IsMapped("libavformat.so.59"));
  EXPECT_EQ(LibAVFormat.avformat_open_input, OpenInput);
  EXPECT_NE(LibAVUtil.av_get_pix_fmt_name(AV_PIX_FMT_RGB24), nullptr);

  // Loading again after an unload finds the same mapping and yields the same address.
  ASSERT_TRUE(FFLoader.Load(ProbeLibraries));
  EXPECT_TRUE(FFLoader.Loaded(ProbeLibraries));
  EXPECT_EQ(LibAVFormat.avformat_open_input, OpenInput);
}

TEST_F(LoaderTest, AnIncompleteLibraryInTheFolderFailsTheWholeSetAndChangesNoEntryPoint) {
  // A real load first fills the tables, so a later failure can be shown to leave them untouched.
  ASSERT_TRUE(FFLoader.Load(TranscoderLibraries)) << FFLoader.LastErrMsg();
  const auto OpenInput = LibAVFormat.avformat_open_input;
  FFLoader.Unload(TranscoderLibraries);

  String Error;
  EXPECT_FALSE(LoadAVLib(FAKE_LIBAV_DIR, TranscoderLibraries, Error));
  // rfind(prefix, 0) is 0 only when Error starts with the prefix, naming the missing symbol and
  // the soname it was looked up in.
  EXPECT_EQ(Error.rfind("Load function av_read_frame@libavformat.so.59 error: ", 0), 0u) << Error;
  EXPECT_NE(Error.find("av_read_frame"), String::npos);
  // LoadAVLib stores the same message as LastErrMsg.
  EXPECT_EQ(FFLoader.LastErrMsg(), Error);
  EXPECT_FALSE(FFLoader.Loaded(TranscoderLibraries));
  // One missing symbol fails the whole set: no member is left marked loaded.
  for (TLibrary Lib : { avCodec, avFilter, avFormat, avUtil, swScale, swResample, myUtil })
    EXPECT_FALSE(FFLoader.Loaded(Lib)) << Lib;
  // The incomplete library is closed again and the tables still point into the real one.
  EXPECT_FALSE(IsMapped(String(FAKE_LIBAV_DIR) + "/libavformat.so.59"));
  // The failed load did not overwrite the table with anything from the fake folder.
  EXPECT_EQ(LibAVFormat.avformat_open_input, OpenInput);

  // Once the folder is out of the way the set loads from the system again.
  EXPECT_TRUE(LoadAVLib("", TranscoderLibraries, Error));
}

TEST_F(LoaderTest, AFileInTheFolderThatIsNoLibraryReportsTheFolderAndName) {
  const TScratchFolder Folder;
  // The temporary stream closes at the end of the statement, so the file is on disk before Load
  // reads it.
  std::ofstream(Folder.Path("libavcodec.so.59")) << "not a library";
  FFLoader.SetLibraryPath(Folder.Path());
  EXPECT_FALSE(FFLoader.Load(ProbeLibraries));
  // The message names the full path inside the folder, not just the soname.
  const String Expected = "Load library " + Folder.Path("libavcodec.so.59") + " error: ";
  EXPECT_EQ(FFLoader.LastErrMsg().rfind(Expected, 0), 0u) << FFLoader.LastErrMsg();
  EXPECT_FALSE(FFLoader.Loaded(ProbeLibraries));
}

TEST_F(LoaderTest, SetOperationsRefuseAnEmptySet) {
  // Each operation must throw EAssertionFailed with the generic message; if it returns normally,
  // ADD_FAILURE records that.
  const auto ExpectAssertion = [](auto&& Operation) {
    try {
      Operation();
      ADD_FAILURE() << "no assertion";
    } catch (const EAssertionFailed& E) {
      EXPECT_EQ(E.Message, "Assertion failure");
    }
  };
  ExpectAssertion([] { FFLoader.Load(TLibraries {}); });
  ExpectAssertion([] { FFLoader.Loaded(TLibraries {}); });
  ExpectAssertion([] { FFLoader.Unload(TLibraries {}); });
}

TEST(LoaderDeathTest, LibrariesInTheLibraryFolderArePreferredToTheSystemCopies) {
  // A fresh process, so no copy of FFmpeg is mapped before the loader runs.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const TScratchFolder Folder;
  for (const char* Soname : { "libavcodec.so.59", "libavfilter.so.8", "libavformat.so.59", "libavutil.so.57",
                              "libswscale.so.6", "libswresample.so.4" })
    fs::create_symlink(SystemLibrary(Soname), Folder.Path(Soname));
  const String Wanted = Folder.Path("libavcodec.so.59");
  // Exit code 2 means libavcodec was already mapped before the load, 3 means the load failed, 4
  // means avcodec_open2 came from outside the folder, and 0 means success.
  EXPECT_EXIT(
      {
        // The child leaves through _exit, so it removes its own copy of the folder first.
        String Error;
        const int Code = IsMapped("libavcodec.so.59")                                      ? 2
                         : !LoadAVLib(Folder.Path(), TranscoderLibraries, Error)                 ? 3
                         : ModuleOf(reinterpret_cast<void*>(LibAVCodec.avcodec_open2)) != Wanted ? 4
                                                                                         : 0;
        fs::remove_all(Folder.Path());
        _exit(Code);
      },
      testing::ExitedWithCode(0), "");
}

TEST(LoaderDeathTest, LibrariesInTheLibraryFolderTakeTheirDependenciesFromTheFolderToo) {
  // Copies, not links: the system's copies are other files, which the dynamic loader would map beside them.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const TScratchFolder Folder;
  const std::vector<String> Sonames { "libavcodec.so.59", "libavfilter.so.8",   "libavformat.so.59", "libavutil.so.57",
                                      "libswscale.so.6",  "libswresample.so.4", "libpostproc.so.56" };
  // libpostproc is copied too, since the set's libraries can need it as a dependency, and the
  // check below covers it.
  for (const String& Soname : Sonames) fs::copy_file(SystemLibrary(Soname), Folder.Path(Soname));
  // Exit codes: 2 if libavutil was mapped before the load, 3 if the load failed, 4 if any listed
  // soname is mapped from outside the folder.
  EXPECT_EXIT(
      {
        String Error;
        int Code = IsMapped("libavutil.so.57") ? 2 : !LoadAVLib(Folder.Path(), TranscoderLibraries, Error) ? 3 : 0;
        // Every member of the set that is mapped at all is mapped from the folder.
        static std::vector<String> Strays;
        dl_iterate_phdr(
            [](dl_phdr_info* AInfo, size_t, void* AFolder) {
              // The callback cannot capture, so the sonames arrive through the void pointer and
              // the matches go to a static vector. An entry with no name (dlpi_name null) becomes
              // an empty path.
              const fs::path Mapped = AInfo->dlpi_name ? AInfo->dlpi_name : "";
              const auto& Names = *static_cast<const std::vector<String>*>(AFolder);
              // Matching on the file name alone catches a second copy of a member mapped from a
              // system directory; its parent directory then differs from the folder.
              if (std::ranges::find(Names, Mapped.filename().string()) != Names.end()) Strays.push_back(Mapped.string());
              // Returning 0 tells dl_iterate_phdr to go on to the next object.
              return 0;
            },
            const_cast<std::vector<String>*>(&Sonames));
        for (const String& Mapped : Strays)
          if (fs::path(Mapped).parent_path() != fs::path(Folder.Path())) Code = 4;
        fs::remove_all(Folder.Path());
        _exit(Code);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(LoaderTest, FloatingPointExceptionsAreMaskedAndTheFormerStateComesBack) {
  // The test starts from the default state, in which every exception bit is masked.
  EXPECT_EQ(_mm_getcsr() & TFloatingPointMask::AllExceptions, TFloatingPointMask::AllExceptions);
  const uint32_t Before = _mm_getcsr();
  // Clears every exception mask bit and sets the rounding bits, so the guard has something to
  // change on both fields.
  const uint32_t Unmasked = (Before & ~TFloatingPointMask::AllExceptions) | TFloatingPointMask::RoundingControl;
  _mm_setcsr(Unmasked);
  {
    TFloatingPointMask Mask;
    // While the guard lives, every exception is masked and the rounding bits are cleared.
    EXPECT_EQ(_mm_getcsr() & TFloatingPointMask::AllExceptions, TFloatingPointMask::AllExceptions);
    EXPECT_EQ(_mm_getcsr() & TFloatingPointMask::RoundingControl, 0u);
  }
  // Destroying the guard restores the whole register value it found, not only the masks.
  EXPECT_EQ(_mm_getcsr(), Unmasked);
  // Puts back the state from before the test, so later tests do not run with exceptions unmasked.
  _mm_setcsr(Before);
}
