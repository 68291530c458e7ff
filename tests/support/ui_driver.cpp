/*
 * Works a window's widgets by object name and reads grids back as lines of text. Names are
 * resolved through find(), which ends the process when nothing matches, so a misspelt name stops
 * the test at once. Input goes in as key and mouse events or as the signals a user's choice would
 * send, so the window's own handlers run.
 */
#include "ui_driver.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include "platform/bound_grid.h"
#include "platform/flex_grid.h"

void UiDriver::pick(const QString& listName, const QString& entry) const
{
    platform::DataCombo* combo = list(listName);
    if (entry.isEmpty()) {
        combo->clearChoice();
        return;
    }
    const int index = combo->findText(entry, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        qFatal("%s has no entry %s", qPrintable(listName), qPrintable(entry));
    combo->setCurrentIndex(index);
    // Qt sends activated only for a user's choice, not for setCurrentIndex(), so handlers
    // connected to it need this emit.
    emit combo->activated(index);
}

void UiDriver::type(const QString& boxName, const QString& text) const
{
    // Looked up with findChild, as find() would abort here instead of letting a single-line box be
    // tried next.
    if (auto* note = window_->findChild<QPlainTextEdit*>(boxName)) {
        note->clear();
        QTest::keyClicks(note, text);
        return;
    }
    QLineEdit* edit = box(boxName);
    edit->clear();
    // QTest types Latin-1 only; other characters go as key events carrying their text.
    for (const QChar c : text) {
        // For example é (0xE9) is typed, while ọ (0x1ECD) takes the other branch.
        if (c.unicode() < 0x100)
            QTest::keyClicks(edit, QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void UiDriver::click(const QString& buttonName) const
{
    QAbstractButton* button = find<QAbstractButton>(buttonName);
    // An option button takes clicks on its circle and caption only, not on the
    // blank rest of a wide button: click its circle.
    if (qobject_cast<QRadioButton*>(button) || qobject_cast<QCheckBox*>(button))
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    else
        QTest::mouseClick(button, Qt::LeftButton);
}

QStringList UiDriver::gridTexts(const QString& gridName) const
{
    return gridTexts(find<QWidget>(gridName));
}

QStringList UiDriver::gridTexts(const QWidget* grid)
{
    QStringList rows;
    if (const auto* flex = qobject_cast<const platform::FlexGrid*>(grid)) {
        for (int row = 0; row < flex->rows(); ++row) {
            QStringList cells;
            for (int col = 0; col < flex->cols(); ++col)
                cells << flex->textMatrix(row, col);
            rows << cells.join(QLatin1Char('|'));
        }
    } else if (const auto* bound = qobject_cast<const platform::BoundGrid*>(grid)) {
        for (int row = 0; row < bound->rowCount(); ++row) {
            QStringList cells;
            for (int col = 0; col < bound->columnCount(); ++col)
                cells << bound->text(row, col);
            rows << cells.join(QLatin1Char('|'));
        }
    } else {
        // A null grid ends here too, since both casts give null for it.
        qFatal("%s is no grid", grid ? qPrintable(grid->objectName()) : "(none)");
    }
    return rows;
}

QStringList UiDriver::gridBody(const QString& gridName) const
{
    return gridBody(find<platform::FlexGrid>(gridName));
}

QStringList UiDriver::gridBody(const platform::FlexGrid* grid)
{
    // Drops row 0, the header; a grid without rows gives an empty list.
    return gridTexts(grid).mid(1);
}

QString UiDriver::focusName() const
{
    QWidget* focus = window_->focusWidget();
    // An empty name means no focus widget, or one without an object name.
    return focus ? focus->objectName() : QString();
}
