#include "qt/DataLocation.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include "core/Utf8Path.h"
#include "dataset/UserDataFolder.h"

namespace daz {

std::filesystem::path PerUserDataFolder() {
    // The location is built from the application's name, which the command line would otherwise
    // take from its own file name: both programs share the window's folder.
    if (QCoreApplication::applicationName() != QStringLiteral("DAZ"))
        QCoreApplication::setApplicationName(QStringLiteral("DAZ"));
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return folder.isEmpty() ? std::filesystem::path() : Utf8ToPath(folder.toStdString());
}

DataFolders StartUpDataFolders(const std::optional<std::filesystem::path>& explicitFolder,
                               const char* argv0, std::string* problem) {
    DataFolders folders = ResolveDataFolders(explicitFolder, argv0, PerUserDataFolder());
    const UserFolderReport report = PrepareUserFolder(folders);
    if (problem)
        *problem = report.problem;
    return folders;
}

}  // namespace daz
