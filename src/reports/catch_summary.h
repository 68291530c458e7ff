#pragma once

#include "db/connection.h"
#include "platform/form.h"
#include "reports/report_queries.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace platform {
class DataCombo;
class FlexGrid;
} // namespace platform

// The year's number of operations and estimated total catch, broken down by
// state, port, vessel, gear, method, month or area, with its export. Every
// figure belongs to the year of the last Search.
class Form6 : public platform::Form {
    Q_OBJECT

public:
    explicit Form6(QWidget* parent = nullptr);

    void Form_Load() override;

private slots:
    void Command1_Click();
    void Command2_Click();
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Option4_Click();
    void Option5_Click();
    void Option6_Click();
    void Option7_Click();

private:
    void createControls();

    void ShowCatchByState(const QString& year);
    void ShowCatchBySamplingPort(const QString& year);
    void ShowCatchByVessel(const QString& year);
    void ShowCatchByGearMethod(const QString& year);
    void ShowCatchByGear(const QString& year);
    void ShowCatchByMonth(const QString& year);
    void ShowCatchByArea(const QString& year);
    void InitCatchGridState();
    void InitCatchGridSamplingPort();
    void InitCatchGridVessel();
    void InitCatchGridGearMethod();
    void InitCatchGridGear();
    void InitCatchGridMonth();
    void InitCatchGridArea();

    // The breakdown's rows as the grid and the export show them.
    std::vector<QStringList> breakdownRows(reports::Breakdown breakdown, int year) const;
    void showCatchBy(reports::Breakdown breakdown, const QString& year);
    void initCatchGrid(const QString& title, const QString& totalTitle);
    // The year whose figures are shown, as text for the query procedures.
    QString shownYear() const;

    QGroupBox* Frame1;
    QLabel* Label1;
    platform::DataCombo* DataCombo1;
    QPushButton* Command1;
    QPushButton* Command2;
    QLabel* Label6;
    QLabel* Label5;
    QLabel* Label4;
    QLabel* Label7;
    QGroupBox* Frame2;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QRadioButton* Option3;
    QRadioButton* Option5;
    QRadioButton* Option4;
    QRadioButton* Option6;
    QRadioButton* Option7;
    QLabel* Label3;
    QLabel* Label2;
    platform::FlexGrid* MSHFlexGrid1;

    int searchedYear_ = 0;
    db::Connection connection_{QStringLiteral("Form6")};
};
