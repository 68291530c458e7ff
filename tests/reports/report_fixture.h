#pragma once

#include <QFile>
#include <QtTest>

#include "platform/conversions.h"
#include "platform/flex_grid.h"
#include "report_seed.h"
#include "shell/main_window.h"
#include "support/program_fixture.h"

// A report window opened from the main window's "Report" menu over the seeded rows.
class ReportFixture : public ProgramFixture {
public:
    ReportFixture()
    {
        seedOperations(database);
        seedComposition(database);
        seedLengths(database);
        seedGonads(database);
    }

    // Opens the window of a "Report" menu entry: "info", "report2", "length" or "gonad".
    QWidget* open(const char* entry)
    {
        window = openFromMenu<QWidget>(QString::fromLatin1(entry));
        return window;
    }

    platform::FlexGrid* grid(const char* name = "MSHFlexGrid1") const
    {
        return ui->find<platform::FlexGrid>(QString::fromLatin1(name));
    }

    // Runs EXPORT into a file of the test's folder and returns what it holds.
    QByteArray exportToFile(const QString& name = QStringLiteral("report.csv"))
    {
        const QString path = folder.filePath(name);
        prompter.answerSaveFile(path);
        ui->click(QStringLiteral("Command2"));
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray("(no file)");
        return file.readAll();
    }

    static QByteArray dateLine()
    {
        return "EXPORT Date : " + platform::shortDate(QDate::currentDate()).toUtf8() + "\r\n";
    }

    QTemporaryDir folder;
    QWidget* window = nullptr;
};
