#pragma once

#include "db/connection.h"
#include "platform/form.h"

class QLabel;
class QPushButton;

namespace platform {
class DataCombo;
class FlexGrid;
} // namespace platform

namespace reports {

// What the length frequency and gonad maturity reports share: a species list, a
// year list, Search, and the export of the first grid titled with the species
// and year of the last Search.
class CrosstabReport : public platform::Form {
    Q_OBJECT

public:
    CrosstabReport(const QString& name, const QString& caption, QWidget* parent = nullptr);

protected slots:
    void Command2_Click();

protected:
    // Places the lists and buttons along the top of the window.
    void createSearchRow();
    // The chosen species and year; false, with nothing kept, when either is empty.
    bool takeSearch(int* species, int* year);

    QLabel* Label1 = nullptr;
    platform::DataCombo* DataCombo1 = nullptr;
    QLabel* Label2 = nullptr;
    platform::DataCombo* DataCombo2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    platform::FlexGrid* MSHFlexGrid1 = nullptr;

    db::Connection connection_;

private:
    QString searchedSpecies_;
    QString searchedYear_;
};

} // namespace reports
