#pragma once

#include "db/connection.h"
#include "platform/form.h"

class QLineEdit;
class QPushButton;

// Changes the password and the user name of the logged-in account.
class Form8 : public platform::Form {
    Q_OBJECT

public:
    explicit Form8(QWidget* parent = nullptr);

    void Form_Load() override;

private slots:
    void Command1_Click();

private:
    db::Connection connection_{QStringLiteral("Form8")};

    QLineEdit* Text4 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QPushButton* Command1 = nullptr;
};
