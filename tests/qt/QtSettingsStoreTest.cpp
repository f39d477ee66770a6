#include "qt/QtSettingsStore.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace daz {
namespace {

// Sets an environment variable for one test and puts the old value back afterwards.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const QByteArray& value) : name_(name) {
        if (qEnvironmentVariableIsSet(name))
            old_ = qgetenv(name);
        qputenv(name, value);
    }
    ~ScopedEnv() {
        if (old_) {
            qputenv(name_, *old_);
        } else {
            qunsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    std::optional<QByteArray> old_;
};

class QtSettingsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString IniPath() const { return dir_.filePath("settings.ini"); }

    void WriteFile(const QByteArray& bytes) const {
        QFile file(IniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    QTemporaryDir dir_;
};

TEST_F(QtSettingsStoreTest, TextAndIntegersRoundTripThroughTheFile) {
    const std::string texts[] = {
        "Casement",
        "",
        "  leading and trailing blanks  ",
        "4/20/4 Optiwhite/Optitherm S4+,Pilkingtons,1.198,0.7426,",
        "quote \" semicolon ; equals = hash #",
        "@Variant(looks like Qt's own syntax)",
        "W/m\xC2\xB2K",
        "\\Glass\\Readme.pdf",
    };
    const int numbers[] = {0, 30, -5, INT_MIN, INT_MAX};
    {
        QtSettingsStore store(IniPath());
        for (std::size_t i = 0; i < std::size(texts); ++i) {
            store.WriteText("Text" + std::to_string(i), texts[i]);
        }
        for (std::size_t i = 0; i < std::size(numbers); ++i) {
            store.WriteInteger("Number" + std::to_string(i), numbers[i]);
        }
    }
    const QtSettingsStore reopened(IniPath());
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        SCOPED_TRACE(texts[i]);
        EXPECT_EQ(reopened.ReadText("Text" + std::to_string(i), "<missing>"), texts[i]);
    }
    for (std::size_t i = 0; i < std::size(numbers); ++i) {
        SCOPED_TRACE(numbers[i]);
        EXPECT_EQ(reopened.ReadInteger("Number" + std::to_string(i), 77), numbers[i]);
        EXPECT_EQ(reopened.ReadText("Number" + std::to_string(i), ""), std::to_string(numbers[i]));
    }
}

TEST_F(QtSettingsStoreTest, MissingValuesReadAsTheDefaultAndReadingCreatesNoFile) {
    const QtSettingsStore store(IniPath());
    EXPECT_EQ(store.ReadText("LastType", "Casement"), "Casement");
    EXPECT_EQ(store.ReadInteger("MarginLeft", 30), 30);
    EXPECT_FALSE(QFile::exists(IniPath()));
}

// A settings file that is not one (random bytes, a cut-off line, a binary blob) reads as
// defaults where it has no readable value, and the next write still works.
TEST_F(QtSettingsStoreTest, CorruptFileReadsAsDefaultsAndStaysWritable) {
    static const char kGarbage[] =
        "\x00\xff\xfe[General\nLastType=\x01\x02\nMarginLeft=@Variant(\x00\x00\n[[[\n=\n"
        "\xc3\x28garbage";
    WriteFile(QByteArray(kGarbage, sizeof kGarbage - 1));
    QtSettingsStore store(IniPath());
    EXPECT_EQ(store.ReadInteger("MarginTop", 30), 30);
    EXPECT_EQ(store.ReadInteger("MarginLeft", 30), 30);
    store.WriteText("LastSystem", "Ventra 70");
    EXPECT_EQ(QtSettingsStore(IniPath()).ReadText("LastSystem", ""), "Ventra 70");
}

TEST_F(QtSettingsStoreTest, IntegersAreDecodedFromTheStoredText) {
    QtSettingsStore store(IniPath());
    store.WriteText("MarginLeft", "0x1E");
    store.WriteText("MarginTop", "thirty");
    store.WriteText("MarginRight", "");
    EXPECT_EQ(store.ReadInteger("MarginLeft", 7), 30);
    EXPECT_EQ(store.ReadInteger("MarginTop", 7), 7);
    EXPECT_EQ(store.ReadInteger("MarginRight", 7), 7);
}

TEST_F(QtSettingsStoreTest, NamesWithSeparatorsStaySingleDistinctValues) {
    const std::string names[] = {
        "LastHinge/Door",
        "LastHinge\\Door",
        "LastHinge%2FDoor",
        "LastHinge%5CDoor",
        "LastHinge%Door",
        "LastHinge",
        "Door",
        "Last*Casement",
        "/Leading",
        "Trailing/",
        "Double//Slash",
    };
    {
        QtSettingsStore store(IniPath());
        for (const std::string& name : names)
            store.WriteText(name, "value of " + name);
    }
    const QtSettingsStore reopened(IniPath());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(reopened.ReadText(name, "<missing>"), "value of " + name);
    }
    QSettings raw(IniPath(), QSettings::IniFormat);
    EXPECT_TRUE(raw.childGroups().isEmpty()) << raw.childGroups().join(", ").toStdString();
    EXPECT_EQ(raw.childKeys().size(), static_cast<qsizetype>(std::size(names)));
}

TEST_F(QtSettingsStoreTest, EveryReadSeesTheLatestWrite) {
    QtSettingsStore first(IniPath());
    QtSettingsStore second(IniPath());
    first.WriteText("LastType", "Patio");
    EXPECT_EQ(second.ReadText("LastType", ""), "Patio");
    second.WriteInteger("MarginTop", 12);
    EXPECT_EQ(first.ReadInteger("MarginTop", 30), 12);

    // Another program rewriting the file.
    WriteFile("[General]\nLastType=BiFold\nMarginTop=0x10\n");
    EXPECT_EQ(first.ReadText("LastType", ""), "BiFold");
    EXPECT_EQ(first.ReadInteger("MarginTop", 30), 16);
}

TEST_F(QtSettingsStoreTest, HandEditedTextWithCommasKeepsItsCommas) {
    WriteFile("[General]\nLastGlass=4/20/4 Clear,Pilkingtons,1.2,0.7,\n");
    const QtSettingsStore store(IniPath());
    EXPECT_EQ(store.ReadText("LastGlass", ""), "4/20/4 Clear,Pilkingtons,1.2,0.7,");
}

TEST_F(QtSettingsStoreTest, SettingsFileVariableChoosesTheIniFile) {
    const QString chosen = dir_.filePath("chosen.ini");
    {
        const ScopedEnv env("DAZ_SETTINGS_FILE", QFile::encodeName(chosen));
        OpenUserSettings()->WriteText("LastType", "Top Swing");
    }
    ASSERT_TRUE(QFile::exists(chosen));
    EXPECT_EQ(QtSettingsStore(chosen).ReadText("LastType", ""), "Top Swing");
}

// A variable naming a folder or a pipe is not handed to QSettings (a pipe would hold the program
// up for ever): the run gets an empty store in memory and a message saying what is wrong.
TEST_F(QtSettingsStoreTest, SettingsFileVariableNamingWhatIsNotAFileIsRefused) {
    struct Case {
        QString path;
        const char* says;
    };
    std::vector<Case> cases;
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.ini"));
    cases.push_back({dir_.filePath("folder.ini"), ", which is a folder, not a file: "});
#ifndef _WIN32
    ASSERT_EQ(mkfifo(QFile::encodeName(dir_.filePath("pipe.ini")).constData(), 0600), 0);
    cases.push_back({dir_.filePath("pipe.ini"), ", which is not a regular file (a pipe"});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const ScopedEnv env("DAZ_SETTINGS_FILE", QFile::encodeName(c.path));
        std::string problem;
        const auto store = OpenUserSettings(&problem);
        EXPECT_EQ(problem.rfind("DAZ_SETTINGS_FILE names " + c.path.toStdString() + c.says, 0), 0u)
            << problem;
        EXPECT_NE(problem.find("neither read nor saved"), std::string::npos) << problem;
        store->WriteText("LastType", "Patio");
        EXPECT_EQ(store->ReadText("LastType", ""), "Patio");
    }
    // A file that is not there yet is fine: it is made on the first write.
    const ScopedEnv env("DAZ_SETTINGS_FILE", QFile::encodeName(dir_.filePath("new.ini")));
    std::string problem;
    OpenUserSettings(&problem)->WriteText("LastType", "Patio");
    EXPECT_EQ(problem, "");
    EXPECT_TRUE(QFile::exists(dir_.filePath("new.ini")));
}

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
TEST_F(QtSettingsStoreTest, WithoutTheVariableTheNativeStoreUsesTheProgramSection) {
    // The test main points the user's configuration folder into a temporary folder; stop
    // rather than write anywhere else.
    const QString configHome =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    ASSERT_TRUE(configHome.startsWith(QDir::tempPath())) << configHome.toStdString();

    const ScopedEnv env("DAZ_SETTINGS_FILE", "");
    OpenUserSettings()->WriteText("Last*Casement", "System,1");

    const QString file = configHome + "/VB and VBA Program Settings/TarvosDAZ.conf";
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(QtSettingsStore(file).ReadText("Last*Casement", ""), "System,1");
    EXPECT_EQ(QtSettingsStore().ReadText("Last*Casement", ""), "System,1");
}
#endif

}  // namespace
}  // namespace daz
