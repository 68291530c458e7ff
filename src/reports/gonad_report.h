#pragma once

#include "reports/crosstab_report.h"

// The fish of one species per sex and month of a year, and per maturity stage
// and month for the females, the males and the fish of no identified sex.
class Form7 : public reports::CrosstabReport {
    Q_OBJECT

public:
    explicit Form7(QWidget* parent = nullptr);

    void Form_Load() override;

private slots:
    void Command1_Click();

private:
    void InitSexGrid();
    void InitFemaleStageGrid();
    void InitMaleStageGrid();
    void InitNoneStageGrid();
    // Shows one sex's stages by month; a blank 2 by 2 grid when it has none.
    bool showStages(platform::FlexGrid* grid, int species, int year, const QString& sex, bool monthsDescending);
    // The corner text, then widths: 2000 and 1350 twips for the first two columns, furtherWidth for the rest.
    void initMonthGrid(platform::FlexGrid* grid, const QString& corner, int furtherWidth);

    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label9;
    platform::FlexGrid* MSHFlexGrid2;
    platform::FlexGrid* MSHFlexGrid3;
    platform::FlexGrid* MSHFlexGrid4;
};
