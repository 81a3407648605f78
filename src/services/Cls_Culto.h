#pragma once
// The service register's data object: its loaders put the service, its two companion records and each child
// table into one inherited query apiece. The screen reaches the tables only through the names below, so no
// handler depends on which slot a table happens to live in.
#include "core/Cls_BD.h"

#include <QString>
#include <QVariantList>

struct ServiceLink;

class TCulto : public TBd
{
public:
    explicit TCulto(TConexao *Conexao);
    void Destruir() {}

    // The service the service-to-event link works on.
    QString Codigo;

    // Every service, or only the one IdCulto names when it is set.
    bool CarregaCulto();
    // The child loaders open the first row of their table; the screen replaces their statements with the
    // current service's rows before it shows or edits them.
    bool CarregaInfo();
    bool CarregaLocal();
    bool CarregaOportu();
    bool CarregaPrega();
    bool CarregaTeste();
    bool CarregaLucro();
    bool CarregaDespe();
    bool CarregaFotos();

    // The service-to-event link, over the kind's row of VinculosServico. The caller runs the first event's
    // insert and the copy in one unit of work, so a failure leaves no event, no copy and the service free.
    //
    // Codigo := the current service; its opportunities, sermons, testimonies, photos and videos are loaded into
    // the lists the copy reads (the tabs' own datasets, which show the current service anyway).
    bool BuscaDadosCulto();
    // True, after "Esse Culto e todas as suas informações já estão cadastrados, ..." and the event's code, when
    // the kind's services copy table already lists Codigo.
    bool VerificaCultoVinculado(const ServiceLink &v);
    // True when the kind has no event yet.
    bool VerificaSemEvento(const ServiceLink &v);
    // The kind's first event: one row with the key and the prompt's answers, in the rows' order (an empty date
    // or number is stored as null). Returns the new code.
    QString InserirPrimeiroEvento(const ServiceLink &v, const QVariantList &valores);
    // Copies the current service with the lists BuscaDadosCulto loaded into the event `evento` of the kind:
    // the participant texts, one row per service, opportunity, sermon, testimony, photo and video, the
    // event's counters, the service's mark and its CULTOMOV row.
    bool Inserir(const ServiceLink &v, const QString &evento);

    // The dataset map.
    Dataset *Cultos() const { return Qry_Geral(); }
    Dataset *InfoCulto() const { return Qry_Geral1(); }
    Dataset *LocCulto() const { return Qry_Geral2(); }
    Dataset *VideosCulto() const { return Qry_Geral3(); }
    Dataset *OporCulto() const { return Qry_Consulta(); }
    Dataset *PregCulto() const { return Qry_Pesquisa(); }
    Dataset *TestCulto() const { return Qry_Inclusao(); }
    Dataset *LucroCulto() const { return Qry_Update(); }
    Dataset *DespCulto() const { return Qry_Delete(); }
    Dataset *FotosCulto() const { return Qry_Foto(); }
    // Work query: the member check before the member picker, the link's checks and statements.
    Dataset *Trabalho() const { return Qry_Slide(); }
};
