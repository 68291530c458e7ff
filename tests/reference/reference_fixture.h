#pragma once

#include <QLineEdit>
#include <QPushButton>

#include "platform/bound_grid.h"
#include "platform/record_navigator.h"
#include "reference/reference_window.h"
#include "support/program_fixture.h"

// The reference data window opened from the main window's toolbar.
class ReferenceFixture : public ProgramFixture {
public:
    // Two states with three ports, two gears with three methods, two areas.
    void seed()
    {
        database.exec(QStringLiteral("insert into state values (1, 'Kien Giang'), (2, 'Đà Nẵng')"));
        database.exec(QStringLiteral(
            "insert into samplingport values (1, 'Rach Gia', 1), (2, 'Ha Tien', 1), (3, 'Thọ Quang', 2)"));
        database.exec(QStringLiteral("insert into Fishing_gear values (1, 'Trawl'), (2, 'Gill net')"));
        database.exec(QStringLiteral("insert into Fishing_method values (1, 'Pair trawl', 1), (2, 'Single trawl', 1), "
                                     "(3, 'Drift gill net', 2)"));
        database.exec(QStringLiteral(
            "insert into fishing_area (aname, describ) values ('B2', 'Central coast'), ('A1', 'Gulf of Thailand')"));
    }

    // An operation that uses the given port, method and area.
    void addOperation(int optid, int portid, int method, const QString& area)
    {
        database.exec(QStringLiteral("insert into fishoperation (optid, portid, fishing_method, areaid) "
                                     "values (?, ?, ?, ?)"),
                      {optid, portid, method, area});
    }

    // Opens the window the way the user does: toolbar button 1.
    Form2* open()
    {
        window = openFromToolbar<Form2>(1);
        return window;
    }

    void close()
    {
        window->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window = nullptr;
        ui.reset();
    }

    platform::BoundGrid* grid(const QString& name) const { return ui->find<platform::BoundGrid>(name); }
    platform::RecordNavigator* navigator(const QString& name) const
    {
        return ui->find<platform::RecordNavigator>(name);
    }
    // Types a new text into a cell as the user does and presses Enter; the row
    // stays current.
    void typeIntoCell(const QString& gridName, int row, int column, const QString& text)
    {
        QTableView* view = grid(gridName)->view();
        const QModelIndex index = view->model()->index(row, column);
        view->setCurrentIndex(index);
        view->edit(index);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!editor)
            editor = view->findChild<QLineEdit*>();
        QVERIFY2(editor, "no editor opened");
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    bool enabled(const QString& name) const { return ui->find<QWidget>(name)->isEnabled(); }
    QString caption(const QString& navigatorName) const { return navigator(navigatorName)->caption(); }

    Form2* window = nullptr;
};
