#pragma once
// The bank and account choice of a finance register: two record-editor rows, a bank lookup over the bank
// list (the row stores the bank's code) and an account button that opens the account picker over the
// accounts of that bank. A row whose bank changes loses its account, since the account belongs to the
// bank it was chosen from.
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/ui/RecordEditor.h"

#include <QObject>
#include <QPointer>
#include <memory>

class TEscolhaBanco : public QObject
{
    Q_OBJECT
public:
    // The bank list's statement (code, " - ", name under BANCO) and the account picker's.
    static const QString SqlBancos;
    static const QString SqlContas;

    TEscolhaBanco(Connection *igreja, QObject *parent = nullptr);
    ~TEscolhaBanco() override;

    Dataset *Qry_Bancos() const { return m_bancos.get(); }
    DataSource *Dts_Bancos() const { return m_fonte.get(); }
    QString BancoAtual; // the row's bank when its list was opened

    void CarregaBancos();
    // Edr_BANCO (lookup over Dts_Bancos, key CDBANCO, shown BANCO) and Edr_CONTA_COR (button edit whose
    // text cannot be typed; the button runs BotaoContas).
    EditorRow linhaBanco() const;
    EditorRow linhaConta();
    // Watches the editor of the register's dataset: the bank list's opening, the end of each edit.
    void ligar(RecordEditor *editor, Dataset *registro);

    void IPopBanco();
    void DocEdited(const QString &field);
    void BotaoContas();
    void fechar();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<Dataset> m_bancos;
    std::unique_ptr<DataSource> m_fonte;
    QPointer<RecordEditor> m_editor;
    QPointer<Dataset> m_registro;
};
