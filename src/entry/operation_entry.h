#pragma once

#include <QVariant>

#include <optional>

#include "db/connection.h"
#include "platform/form.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace platform {
class DataCombo;
class DatePicker;
} // namespace platform

// The enumerator's entry of one sampled fishing operation. SAVE checks the
// boxes, makes sure its state, port and vessel are stored, and inserts the
// operation; its number is then handed to the sample windows through curoptid.
class Add : public platform::Form {
    Q_OBJECT

public:
    explicit Add(QWidget* parent = nullptr);

    void Form_Load() override;

    // Adding what was removed from the database after the lists were filled.
    // Each asks before it commits; they return whether the row was added.
    bool AddState(const QString& name);
    qint16 getstateid(const QString& name);
    bool AddSampling(const QString& name, qint16 stateid);
    qint16 getsamplingid(const QString& statename, const QString& portname);
    bool addvessel(const QString& vesselname, const QString& vesselid);

private slots:
    void Cmdsave_Click();
    void Command1_Click();
    void cstate_Click();
    void DataCombo2_Click();
    void combovessel_Click();
    void DataCombo1_Click();
    void comboport_GotFocus();

protected:
    void Form_Unload() override;

private:
    void createControls();
    void ShowNextOperationId();
    void ResetOperationEntry();

    bool checkEntries();
    QString fishingTime() const;
    std::optional<qint16> resolveState();
    std::optional<qint16> resolvePort(qint16 stateid);
    bool resolveVessel();
    db::Rows statesNamed(const QString& name) const;
    // The number in the first row found, or 0 after telling the user nothing was found.
    static qint16 firstNumberOrNoRecord(const db::Rows& found, const QString& column);
    // Stores the operation under its number, or under the next free one when that
    // was taken meanwhile; returns the number stored.
    qint16 insertOperation(qint16 operation, qint16 portid);

    db::Connection connection_{QStringLiteral("Add")};

    QLabel* Label2 = nullptr;
    QLineEdit* optid = nullptr;
    platform::DataCombo* DataCombo1 = nullptr;
    platform::DataCombo* combovessel = nullptr;
    platform::DataCombo* DataCombo2 = nullptr;
    platform::DataCombo* DataCombo5 = nullptr;
    platform::DataCombo* carea = nullptr;
    platform::DataCombo* cstate = nullptr;
    platform::DataCombo* comboport = nullptr;
    platform::DatePicker* DTPicker1 = nullptr;
    QLineEdit* Text7 = nullptr;
    QLineEdit* Text8 = nullptr;
    QLineEdit* Text10 = nullptr;
    QLineEdit* Text11 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option3 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text13 = nullptr;
    QLineEdit* Text14 = nullptr;
    QLineEdit* Text15 = nullptr;
    QLineEdit* Text16 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPlainTextEdit* Text5 = nullptr;
    QPushButton* Cmdsave = nullptr;
    QPushButton* Command1 = nullptr;
};
