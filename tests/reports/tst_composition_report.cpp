#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "report_fixture.h"

// The species composition report: its year, lists, species tables and export.
class CompositionReportTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void windowAsItOpens();

private:
    QLabel* label(const char* name) const { return fixture_->ui->find<QLabel>(QString::fromLatin1(name)); }
    QRadioButton* option(const char* name) const { return fixture_->ui->find<QRadioButton>(QString::fromLatin1(name)); }
    void search(const QString& year);

    std::unique_ptr<ReportFixture> fixture_;
};

void CompositionReportTest::init()
{
    fixture_ = std::make_unique<ReportFixture>();
    fixture_->open("report2");
}

void CompositionReportTest::cleanup()
{
    const QStringList problems = fixture_->problems();
    fixture_.reset();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void CompositionReportTest::search(const QString& year)
{
    fixture_->ui->pick(QStringLiteral("DataCombo8"), year);
    fixture_->ui->click(QStringLiteral("Command1"));
}

void CompositionReportTest::windowAsItOpens()
{
    UiDriver& ui = *fixture_->ui;
    QCOMPARE(fixture_->window->windowTitle(), QStringLiteral("Species Composition Report"));
    QCOMPARE(ui.list(QStringLiteral("DataCombo8"))->entryTexts(), (QStringList{"2023", "2024"}));
    search(QStringLiteral("2024"));
    ui.click(QStringLiteral("Option1"));
    QCOMPARE(ui.list(QStringLiteral("DataCombo1"))->entryTexts(), (QStringList{"Kien Giang", "Đà Nẵng"}));
}

QTEST_MAIN(CompositionReportTest)
#include "tst_composition_report.moc"
