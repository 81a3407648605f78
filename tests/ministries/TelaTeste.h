#pragma once
// What the ministry screen tests share: one installation with the login values set, every error the screens
// report collected (a test fails on any), a fixed clock, and the screen opened as the main window shows it.
#include "Fixture.h"
#include "core/Cls_Conexao.h"
#include "core/RecordScreen.h"
#include "platform/os/Clock.h"
#include "platform/ui/ErrorReport.h"

#include <QApplication>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <memory>

class TelaTeste : public QObject
{
protected:
    std::unique_ptr<TestInstallation> inst;
    Connection *church = nullptr;
    QStringList errors;

    void iniciar(const QString &usuario, const QDateTime &agora)
    {
        inst = std::make_unique<TestInstallation>();
        church = inst->conexao().Conexao;
        RecordScreen::setLogin({&inst->conexao(), usuario, QStringLiteral("001"), {}, {}});
        ErrorReport::setHandler([this](const std::exception &e) { errors << QString::fromUtf8(e.what()); });
        Clock::setFixed(agora);
    }
    void encerrar()
    {
        Clock::setFixed({});
        ErrorReport::setHandler(nullptr);
        inst.reset();
    }
    QString texto(const QString &sql) { return church->scalar(sql).toString(); }
    int contar(const QString &table) { return church->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }

    // Created, given the access level, shown and active, as the main window opens a register.
    template <class Tela> std::unique_ptr<Tela> abrir(int acesso = 0)
    {
        auto tela = std::make_unique<Tela>();
        tela->Acesso = acesso;
        tela->resize(1000, 760);
        tela->show();
        QApplication::setActiveWindow(tela.get());
        QTest::qWaitForWindowActive(tela.get());
        return tela;
    }

    // The screen's buttons left showing (read-only mode).
    static QStringList botoesVisiveis(QWidget &tela)
    {
        QStringList nomes;
        for (QPushButton *b : tela.findChildren<QPushButton *>())
            if (!b->isHidden())
                nomes << b->objectName();
        nomes.sort();
        return nomes;
    }
};
