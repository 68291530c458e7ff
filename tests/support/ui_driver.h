#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "platform/data_combo.h"

namespace platform {
class FlexGrid;
}

// Drives a window's controls by their names, as a user would.
class UiDriver {
public:
    explicit UiDriver(QWidget* window)
        : window_(window)
    {
    }

    template <typename Control> Control* find(const QString& name) const
    {
        auto* control = window_->findChild<Control*>(name);
        if (!control)
            qFatal("no control %s", qPrintable(name));
        return control;
    }

    platform::DataCombo* list(const QString& name) const { return find<platform::DataCombo>(name); }
    QLineEdit* box(const QString& name) const { return find<QLineEdit>(name); }
    QString text(const QString& name) const { return box(name)->text(); }

    // Picks the entry showing the text; an empty text empties the choice.
    void pick(const QString& listName, const QString& entry) const;
    // Replaces a box's text by typing.
    void type(const QString& boxName, const QString& text) const;
    void click(const QString& buttonName) const;
    // A grid's rows, each as its cells joined by "|": a flex grid's header row
    // and the rows below it, or a bound grid's data rows.
    QStringList gridTexts(const QString& gridName) const;
    static QStringList gridTexts(const QWidget* grid);
    // A flex grid's rows below its header, as gridTexts gives them.
    QStringList gridBody(const QString& gridName) const;
    static QStringList gridBody(const platform::FlexGrid* grid);
    // The name of the control that has (or will have, when the window is active) the focus.
    QString focusName() const;

private:
    QWidget* window_;
};
