#pragma once
// The settings screen: the logged-in user's personal settings (CADPARAMETRO) and the defaults of every
// register (the PARA/PARAM tables), one page per group of tables, each page with its own edit cycle. The
// pages are built from the descriptions of DescricaoParametro.h.
#include <QDialog>
#include <QHash>
#include <QList>
#include <memory>

class Dataset;
class PageGuard;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSlider;
class QTabWidget;
class QTableWidget;
class RecordEditor;
class TParametro;
class TParametroA;
class TVoz;

class TFrm_Parametro : public QDialog
{
    Q_OBJECT
public:
    // Reads the login values (connection, user, skin) of the record screens.
    explicit TFrm_Parametro(QWidget *parent = nullptr);
    ~TFrm_Parametro() override;

    TParametro *Parametro() const { return m_parametro.get(); }
    TParametroA *ParametroA() const { return m_parametroA.get(); }
    TVoz *Voz() const { return m_voz.get(); }
    bool Alterando() const { return m_alterando; }

    // The dataset of a per-user table, the record editor of a table (none for CADPARAMETRO's voice and
    // skin controls), the photo storage group of a table.
    Dataset *dataset(const QString &tabela) const { return m_datasets.value(tabela); }
    RecordEditor *editor(const QString &tabela) const { return m_editores.value(tabela); }
    QButtonGroup *fotos(const QString &tabela) const { return m_fotos.value(tabela); }
    QPushButton *button(const QString &name) const;

    QTabWidget *Pgc_Parametros = nullptr;
    PageGuard *guard = nullptr;
    QComboBox *Cbx_Voz = nullptr;
    QSlider *DBTr_Velocidade = nullptr;
    QLineEdit *Edt_TestVeloc = nullptr;
    QPushButton *Btn_TestVeloci = nullptr;
    QComboBox *Cbx_Skin = nullptr;
    QComboBox *DBCB_Skin = nullptr;
    QGroupBox *Grp_Skin = nullptr;
    QGroupBox *Grp_Grade = nullptr;
    QTableWidget *GRD_Exemplo = nullptr;

    // The edit cycle of page i (0 to 12).
    void Alterar(int pagina);
    void Gravar(int pagina);
    void Cancelar(int pagina);
    void Btn_TestVelociClick();
    void Cbx_SkinPropertiesChange(int index);
    void DBChBx_SKINPropertiesChange();
    void escolhePasta(const QString &coluna);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;

private:
    void FormCreate();
    void montaPaginas();
    QWidget *montaDiversos();
    void EncherCombox();
    void SetarTabelas();
    void carregaControles();
    QList<Dataset *> datasetsDaPagina(int pagina) const;
    QList<RecordEditor *> editoresDaPagina(int pagina) const;
    void mudaEdicao(int pagina, bool editando);
    bool algumEditando() const;
    void atualizaLogin(const QString &skin, const QString &usaSkin);
    QString usarSkinMarcado() const;
    int posicaoSkinGravada() const;
    void release();

    std::unique_ptr<TParametro> m_parametro;
    std::unique_ptr<TParametroA> m_parametroA;
    std::unique_ptr<TVoz> m_voz;
    QHash<QString, Dataset *> m_datasets;
    QHash<QString, RecordEditor *> m_editores;
    QHash<QString, QButtonGroup *> m_fotos;
    QString m_usuario;
    bool m_alterando = false;
    bool m_carregando = false;
    bool m_shown = false;
    bool m_released = false;
};
