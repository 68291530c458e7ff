/*
 * Declares the login window, whose slots share one database connection and the controls that the
 * constructor creates.
 */
#pragma once

#include "db/connection.h"
#include "platform/form.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The start-up window: the password of the "Administrator" account opens the main window.
class Form1 : public platform::Form {
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);

    void Form_Load() override;

private slots:
    void Command1_Click();
    void Command2_Click();

protected:
    void Form_Activate() override;

private:
    void openMainWindow();

    // Form_Load opens it; Command1_Click tries again if it is still closed. It lives as long as
    // the window.
    db::Connection connection_{QStringLiteral("Form1")};

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
};
