#pragma once
// The member picker: a modal list of every member with a tick box. The caller sets MultiSelecao, shows it,
// and on OK walks MemMembros testing isSelecionado; the ticks live only in that in-memory copy.
#include <QAbstractTableModel>
#include <QDialog>
#include <QStringList>
#include <QVector>
#include <memory>

class Dataset;
class KeyFilter;
class QPushButton;
class QTableView;
class TBuscaMembro;

// The picker's working copy of the member list (SELECAO, CDMEMBRO, FSMEMBRO) with a current row.
class TMemMembros : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Linha
    {
        bool SELECAO = false;
        QString CDMEMBRO, FSMEMBRO;
    };
    explicit TMemMembros(QObject *parent = nullptr) : QAbstractTableModel(parent) {}

    void carregar(Dataset &origem);
    bool isEmpty() const { return m_linhas.isEmpty(); }
    int recordCount() const { return int(m_linhas.size()); }
    void first();
    void next();
    bool eof() const { return m_eof; }
    int recNo() const { return m_atual; }
    void setRecNo(int row);
    bool locate(const QString &cdMembro); // exact code; the current row stays when there is none
    bool SELECAO() const { return m_atual >= 0 && m_linhas[m_atual].SELECAO; }
    QString CDMEMBRO() const { return m_atual >= 0 ? m_linhas[m_atual].CDMEMBRO : QString(); }
    QString FSMEMBRO() const { return m_atual >= 0 ? m_linhas[m_atual].FSMEMBRO : QString(); }
    void setSELECAO(bool on);
    bool SELECAOAt(int row) const { return m_linhas.value(row).SELECAO; }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : recordCount(); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

Q_SIGNALS:
    void currentChanged(int row);

private:
    QVector<Linha> m_linhas;
    int m_atual = -1;
    bool m_eof = true;
};

class TFrm_SelecaoMembros : public QDialog
{
    Q_OBJECT
public:
    explicit TFrm_SelecaoMembros(QWidget *parent = nullptr);
    ~TFrm_SelecaoMembros() override;

    std::unique_ptr<TBuscaMembro> BuscaMembro;
    bool MultiSelecao = false;
    TMemMembros *MemMembros;
    QStringList MarcarCodigos;
    QString BuscarCodigo;

    QTableView *GRD_MASTER;
    QPushButton *btnMarcar, *btnDesmarcar, *Btn_Ok, *Btn_Cancelar;

    bool isSelecionado() const { return MemMembros->SELECAO(); }
    void setMarcarCodigos(const QStringList &Lista);
    void setBuscarCodigos(const QString &Valor);
    void MarcarTodos(bool Valor);
    bool PossuiMultiSelecao();

    void btnMarcarClick() { MarcarTodos(true); }
    void btnDesmarcarClick() { MarcarTodos(false); }
    void Btn_OkClick();
    void Btn_CancelarClick() { done(QDialog::Rejected); }
    // A click on a cell of the given grid column; a double click on any row.
    void GRV_MASTERCellClick(int column);
    void GRV_MASTERDblClick();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void FormClose();
    void alternar();
    void seguirLinha(int row);

    KeyFilter *m_keyFilter = nullptr;
    bool m_fechado = false;
};

// The participants selection of the screens with a participants memo: the picker in multi-selection, then
// one "CDMEMBRO FSMEMBRO" line per ticked member appended to `coluna` of the record being edited. `consulta`
// is the screen's scratch query for the member check. False when nothing was added.
bool SelecionarMembros(QWidget *owner, Dataset *consulta, Dataset *registro, const QString &coluna);
