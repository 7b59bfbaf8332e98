// The fixture of the zelt-cli tests that talk to the virtual radio: a radio on a
// pseudo-terminal, a scratch folder, the tool's backups in a per-user data folder of the test's
// own, and the sample codeplug as a data file.
#pragma once

#include "app/doccommands.h"
#include "radiosim/virtualradio.h"
#include "samplecodeplug.h"
#include "test_cli_support.h"

#include <QDir>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace zelt::test {

class CliRadioTest : public ::testing::Test {
  protected:
    sim::VirtualRadio radio;
    QTemporaryDir tmp;
    QTemporaryDir dataHome;
    QString savedDataHome;

    void SetUp() override {
        QString error;
        ASSERT_TRUE(radio.start(&error)) << error.toStdString();
        savedDataHome = CliDataHome();
        CliDataHome() = dataHome.path();
    }
    void TearDown() override { CliDataHome() = savedDataHome; }

    QString path(const char* name) const { return tmp.filePath(QLatin1String(name)); }
    QString backupDir() const { return dataHome.filePath(QStringLiteral("ZELT/backups")); }
    // The backup images the tool kept (their checksum files aside).
    QStringList backups() const {
        return QDir(backupDir()).entryList({QStringLiteral("*.bin")}, QDir::Files);
    }

    // The sample codeplug as the data file "sample.dat". *image, when given, gets the packed
    // image of the same codeplug after `change`: what a radio holding it would give.
    QString sampleDoc(RadioImage* image = nullptr,
                      const std::function<void(Codeplug&)>& change = {}) {
        ScriptedPrompter prompter;
        AppState app;
        StartUp(app, prompter);
        FillSample(app.doc.cp);
        app.doc.DocFileName = path("sample.dat");
        EXPECT_TRUE(WriteDocFiles(app));
        if (image) {
            Codeplug radioCp = app.doc.cp;
            if (change) change(radioCp);
            ClearImage(*image);
            PackImage(radioCp, *image);
        }
        return app.doc.DocFileName;
    }
};

}  // namespace zelt::test
