#pragma once
// The member register: a record screen over CADMEMBRO with the address row ENDMEMBRO as its companion, the
// photo tab with the face-picture crop, four sub-record editors (assets, courses, contacts made, death notes),
// the postal-code lookup and the address copy, the copy of a member's contacts into the contacts register,
// the member list's card and photo views, exports, prints (the member report module) and the photo slide
// show.
#include "core/RecordScreen.h"
#include "members/Cls_Membro.h"
#include "platform/ui/CardList.h"
#include "platform/ui/ImageList.h"

#include <QPointer>
#include <functional>
#include <memory>

class Callout;
class PhotoTab;
class PostalCodeLookup;
class QButtonGroup;
class QFrame;
class QGroupBox;
class SubRecordEditor;

class TFrm_Membros : public RecordScreen
{
    Q_OBJECT
public:
    explicit TFrm_Membros(QWidget *parent = nullptr);
    ~TFrm_Membros() override;

    // The create handler: the data object on the login's connection, its loaders, the grids and editors,
    // the tabs and the member's buttons.
    void FormCreate();

    enum class VisaoGrade { Normal, Cartao, FotoStatus, Foto };

    TMembro *Membro() const { return m_membro; }
    QString PastaFoto() const;
    QString NumeroCep() const;
    bool FtGrade() const { return m_ftGrade; }
    VisaoGrade visao() const { return m_visao; }

    PhotoTab *fotos() const { return m_fotos; }
    SubRecordEditor *PBem() const { return m_pbem; }
    SubRecordEditor *Curso() const { return m_curso; }
    SubRecordEditor *ContFto() const { return m_contfto; }
    SubRecordEditor *Faleci() const { return m_faleci; }
    PostalCodeLookup *cep() const { return m_cep; }
    CardList *GRV_MEMBROCARD = nullptr; // the card and photo views of the member list
    Callout *PopVerGrade = nullptr;
    QGroupBox *GrpBx_VerGrade = nullptr;
    QButtonGroup *Rdg_VerGrade = nullptr;
    QFrame *Img_Rosto = nullptr;
    QMenu *Pmn_FtRosto = nullptr, *Pmn_Replica = nullptr, *Pmn_Cartmembro = nullptr;
    ImageList Img_Combos;

    void Btn_IncluirClick() override;
    void Btn_AlterarClick() override;
    void Btn_ContatoClick();
    void Btn_CarteiraClick();
    void MembroAtivoClick();
    void MembrosAtivosGradeClick();
    void Btn_CertBatismoClick();
    void Btn_ReplicaClick();
    void Replicar(int Tipo);
    void Btn_FtGradeClick();
    void ImagemParaGradeClick();
    void CancelarRostoClick();
    void Btn_MudarGradeClick();
    void setVisao(VisaoGrade visao);
    void Btn_ExpNotFaleciClick();
    // Choosing the member of a death note copies the member's data into it.
    void Edr_CDMEMBROFChange();

protected:
    void onTabChanged(int index) override;
    void onClose() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void montaAbas();
    void montaBotoes();
    void montaVisoes();
    void montaRosto();
    QPixmap rostoDaLinha(int row);
    std::unique_ptr<Dataset> membrosComRosto(bool soAtual);
    // The print protocol with the member report module: Rel_MembroSint, Carteirinha or Batismo.
    enum class Relatorio { Lista, Carteirinha, Batismo };
    void imprimir(Relatorio relatorio, Dataset *membros);

    TMembro *m_membro = nullptr;
    PhotoTab *m_fotos = nullptr;
    SubRecordEditor *m_pbem = nullptr, *m_curso = nullptr, *m_contfto = nullptr, *m_faleci = nullptr;
    PostalCodeLookup *m_cep = nullptr;
    std::unique_ptr<Dataset> m_listaMembros; // the death notes' member choice, opened with its tab
    std::unique_ptr<DataSource> m_dsListaMembros;
    std::unique_ptr<Dataset> m_busca;        // one member's row, read by key
    bool m_listaDesatualizada = true;
    bool m_ftGrade = false;
    VisaoGrade m_visao = VisaoGrade::Normal;
};
