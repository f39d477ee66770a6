// The window and the command line name the per-user data folder without the toolkit; users whose
// files are already there must find them where the toolkit's standard paths put them.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStandardPaths>

#include <optional>
#include <string>

#include "core/DataFolders.h"
#include "core/Utf8Path.h"

namespace daz {
namespace {

std::filesystem::path ToolkitsFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return folder.isEmpty() ? std::filesystem::path() : Utf8ToPath(folder.toStdString());
}

// Sets or unsets an environment variable for the life of the object.
class EnvValue {
  public:
    EnvValue(const char* name, std::optional<std::string> value) : name_(name) {
        if (qEnvironmentVariableIsSet(name))
            saved_ = qgetenv(name).toStdString();
        Set(value);
    }
    ~EnvValue() { Set(saved_); }
    EnvValue(const EnvValue&) = delete;
    EnvValue& operator=(const EnvValue&) = delete;

  private:
    void Set(const std::optional<std::string>& value) {
        if (value)
            qputenv(name_, QByteArray::fromStdString(*value));
        else
            qunsetenv(name_);
    }
    const char* name_;
    std::optional<std::string> saved_;
};

TEST(PerUserFolder, IsTheToolkitsApplicationDataFolder) {
    QCoreApplication::setApplicationName(QStringLiteral("DAZ"));
    EXPECT_EQ(PerUserDataFolder().lexically_normal(), ToolkitsFolder().lexically_normal());
#if !defined(_WIN32) && !defined(__APPLE__)
    struct Case {
        std::optional<std::string> home, xdgDataHome;
    };
    const Case cases[] = {
        {"/home/someone", std::nullopt},     {"/home/someone", ""},
        {"/home/someone", "/srv/data home"}, {"/home/someone/", std::nullopt},
        {std::nullopt, std::nullopt},        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.home.value_or("(unset)") + " | " + c.xdgDataHome.value_or("(unset)"));
        const EnvValue home("HOME", c.home);
        const EnvValue xdg("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(PerUserDataFolder().lexically_normal(), ToolkitsFolder().lexically_normal());
    }
#endif
}

}  // namespace
}  // namespace daz
