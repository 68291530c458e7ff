#pragma once

#include "reports/crosstab_report.h"

// The fish of one species measured per length class and month of a year.
class Form12 : public reports::CrosstabReport {
    Q_OBJECT

public:
    explicit Form12(QWidget* parent = nullptr);

    void Form_Load() override;

private slots:
    void Command1_Click();

private:
    void InitLengthReportGrid();
};
