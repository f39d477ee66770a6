// Test main for the Qt adapters. Before anything runs, DAZ_SETTINGS_FILE names an INI file in a
// temporary folder and XDG_CONFIG_HOME points into the same folder, so neither the INI store
// nor the native store can reach the user's own settings.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv) {
    QTemporaryDir sandbox;
    if (!sandbox.isValid()) {
        std::fprintf(stderr, "cannot create a temporary folder for the settings\n");
        return 1;
    }
    qputenv("DAZ_SETTINGS_FILE", QFile::encodeName(sandbox.filePath("settings.ini")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(sandbox.filePath("config")));

    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
