#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/flex_grid.h"
#include "reference_fixture.h"

// Import files written for a test, and the preview grids as the user sees them.
class ImportFiles {
public:
    QString write(const QString& name, const QByteArray& content)
    {
        const QString path = dir_.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private:
    QTemporaryDir dir_;
};

inline void showTab(ReferenceFixture& f, int tab)
{
    f.ui->find<QTabWidget>(QStringLiteral("SSTab2"))->setCurrentIndex(tab);
}

// A click on a cell of a preview, as the user does it.
inline void clickCell(platform::FlexGrid* grid, int row, int col)
{
    const QModelIndex index = grid->model()->index(row, col);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}
