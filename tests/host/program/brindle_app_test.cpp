// brindle_app as a process on Qt's offscreen platform, run from a scratch bundle whose
// data/app.so is a test library that records what it sees.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

class BrindleAppProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bundle_.isValid());
    const QString build = ORVANTA_BUNDLE_DIR;
    ASSERT_TRUE(QFile::copy(build + "/brindle_app", Path("brindle_app")));
    ASSERT_TRUE(QFile::copy(build + "/liborvanta_platform_engine.so",
                            Path("liborvanta_platform_engine.so")));
    ASSERT_TRUE(QDir(bundle_.path()).mkpath("data/assets"));
  }

  QString Path(const QString& name) const { return bundle_.filePath(name); }

  void UseAppLibrary(const QString& source) {
    ASSERT_TRUE(QFile::copy(source, Path("data/app.so")));
  }

  // Runs the program; the exit code, or -1 when it did not end normally.
  int Run(const QStringList& arguments, const QString& scaleFactor = "1",
          const QString& platform = "offscreen", const QString& display = {}) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", platform);
    if (!display.isEmpty()) environment.insert("DISPLAY", display);
    environment.insert("QT_SCALE_FACTOR", scaleFactor);
    environment.insert("ORVANTA_TEST_RECORD", Path("record.json"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(Path("brindle_app"), arguments);
    if (!process.waitForFinished(15000)) {
      process.kill();
      process.waitForFinished();
      return -1;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  }

  Json Record() const {
    QFile file(Path("record.json"));
    if (!file.open(QIODevice::ReadOnly)) return Json();
    return Json::parse(file.readAll().toStdString(), nullptr, false);
  }

  QTemporaryDir bundle_;
};

struct WindowCase {
  const char* name;
  QStringList arguments;
  const char* title;
  int width;
  int height;
};

class BrindleAppWindow : public BrindleAppProcess,
                         public ::testing::WithParamInterface<WindowCase> {};

const char kTitle[] = "Orvanta Nest";
const char kLocationTitle[] = "Orvanta Nest - Location request";

INSTANTIATE_TEST_SUITE_P(
    Arguments, BrindleAppWindow,
    ::testing::Values(WindowCase{"LocationWithHexId",
                                 {"--family-location", "0123456789abcdef0123456789abcdef"},
                                 kLocationTitle,
                                 440,
                                 220},
                      WindowCase{"LocationWithMalformedId",
                                 {"--family-location", "NOT-AN-ID"},
                                 kLocationTitle,
                                 440,
                                 220},
                      WindowCase{"LocationAlone", {"--family-location"}, kTitle, 1280, 720},
                      WindowCase{"LocationWithTwoValues",
                                 {"--family-location", "0123456789abcdef0123456789abcdef", "x"},
                                 kTitle,
                                 1280,
                                 720},
                      WindowCase{"OtherLetterCase",
                                 {"--Family-Location", "0123456789abcdef0123456789abcdef"},
                                 kTitle,
                                 1280,
                                 720},
                      WindowCase{"NoArguments", {}, kTitle, 1280, 720}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

TEST_P(BrindleAppWindow, OpensTheWindowOfItsModeAndHandsOverTheArguments) {
  UseAppLibrary(HOST_RECORDING_APP);
  ASSERT_EQ(Run(GetParam().arguments), 0);
  const Json record = Record();
  ASSERT_TRUE(record.is_object());
  EXPECT_EQ(record["title"], GetParam().title);
  EXPECT_EQ(record["x"], 10);
  EXPECT_EQ(record["y"], 10);
  EXPECT_EQ(record["width"], GetParam().width);
  EXPECT_EQ(record["height"], GetParam().height);
  Json expected = Json::array();
  for (const QString& argument : GetParam().arguments) expected.push_back(argument.toStdString());
  EXPECT_EQ(record["args"], expected);
  // The entry point runs before the first frame, so the window is still hidden then.
  EXPECT_EQ(record["visibleAtEntry"], false);
}

TEST_F(BrindleAppProcess, ScalesTheWindowByTheMonitorsDpi) {
  UseAppLibrary(HOST_RECORDING_APP);
  ASSERT_EQ(Run({}, "1.5"), 0);
  const Json record = Record();
  EXPECT_EQ(record["x"], 15);
  EXPECT_EQ(record["y"], 15);
  EXPECT_EQ(record["width"], 1920);
  EXPECT_EQ(record["height"], 1080);
}

TEST_F(BrindleAppProcess, PassesArgumentsUnchanged) {
  UseAppLibrary(HOST_RECORDING_APP);
  ASSERT_EQ(Run({"Grüße", "", "-platform", "two words"}), 0);
  EXPECT_EQ(Record()["args"], (Json{"Grüße", "", "-platform", "two words"}));
}

TEST_F(BrindleAppProcess, PluginsWithoutAnImplementationAnswerWithAnError) {
  UseAppLibrary(HOST_RECORDING_APP);
  ASSERT_EQ(Run({}), 0);
  EXPECT_EQ(Record()["speakCode"], "unimplemented");
  EXPECT_EQ(Record()["speakMessage"], "speak is not implemented on this platform");
}

TEST_F(BrindleAppProcess, ExitsWithOneWhenNoDisplayCanBeReached) {
  EXPECT_EQ(Run({}, "1", "xcb", ":9999"), 1);  // no X server answers there
}

TEST_F(BrindleAppProcess, ExitsWithOneWithoutAnAppLibrary) {
  EXPECT_EQ(Run({}), 1);
}

TEST_F(BrindleAppProcess, ExitsWithOneWhenTheAppLibraryIsNoLibrary) {
  QFile file(Path("data/app.so"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a shared library");
  file.close();
  EXPECT_EQ(Run({}), 1);
}

TEST_F(BrindleAppProcess, ExitsWithOneWhenTheAppLibraryHasNoEntryPoint) {
  UseAppLibrary(Path("liborvanta_platform_engine.so"));
  EXPECT_EQ(Run({}), 1);
}

}  // namespace
