#pragma once

#include <vector>

#include "db/connection.h"
#include "platform/form.h"
#include "reports/report_queries.h"

class QAbstractButton;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace platform {
class DataCombo;
class FlexGrid;
} // namespace platform

// The year's species composition under one state, port, vessel, gear, method,
// month or area, each species' estimated catch with its share of the year's
// total, and its export. Every figure belongs to the year of the last Search.
class Form11 : public platform::Form {
    Q_OBJECT

public:
    explicit Form11(QWidget* parent = nullptr);

    void Form_Load() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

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
    void DataCombo1_Click();
    void DataCombo2_Click();
    void DataCombo3_Click();
    void DataCombo4_Click();
    void DataCombo5_Click();
    void DataCombo6_Click();
    void DataCombo7_Click();
    // Returns whether the key was taken.
    bool Option7_KeyPress(int KeyAscii);

private:
    struct Choice {
        QRadioButton* option;
        platform::DataCombo* list;
        reports::Breakdown value;
    };

    void createControls();
    void InitCompositionGrid();
    void ResetCompositionGrid();

    const Choice& choiceOf(reports::Breakdown value) const;
    void loadValues(reports::Breakdown value);
    void showValue(reports::Breakdown value);
    void emptyList(platform::DataCombo* list);
    std::vector<QAbstractButton*> options() const;

    QGroupBox* Frame1;
    QLabel* Label1;
    platform::DataCombo* DataCombo8;
    QPushButton* Command1;
    QPushButton* Command2;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QRadioButton* Option3;
    QRadioButton* Option5;
    QRadioButton* Option4;
    QRadioButton* Option6;
    QRadioButton* Option7;
    platform::DataCombo* DataCombo1;
    platform::DataCombo* DataCombo2;
    platform::DataCombo* DataCombo3;
    platform::DataCombo* DataCombo4;
    platform::DataCombo* DataCombo5;
    platform::DataCombo* DataCombo6;
    platform::DataCombo* DataCombo7;
    platform::FlexGrid* MSHFlexGrid1;

    std::vector<Choice> choices_;
    int searchedYear_ = 0;
    db::Connection connection_{QStringLiteral("Form11")};
};
