/*
 * Each loader runs one fixed statement into the dataset the header maps it to; only the service
 * list takes a parameter.
 */
#include "services/Cls_Culto.h"
#include "core/Funcoes.h"

TCulto::TCulto(TConexao *Conexao) : TBd(Conexao) {}

bool TCulto::CarregaCulto()
{
    // An empty IdCulto loads every service.
    if (IdCulto.isEmpty())
        return carrega(Cultos(), QStringLiteral("SELECT * FROM CULTOS"));
    // Otherwise IdCulto is bound as :CDCULTO, so only that service is loaded.
    return carrega(Cultos(), QStringLiteral("SELECT * FROM CULTOS WHERE CDCULTO = :CDCULTO"), {{QStringLiteral("CDCULTO"), IdCulto}});
}

bool TCulto::CarregaInfo() { return carrega(InfoCulto(), QStringLiteral("SELECT FIRST(1) * FROM INFOCULTO")); }
bool TCulto::CarregaLocal() { return carrega(LocCulto(), QStringLiteral("SELECT FIRST(1) * FROM LOCCULTO")); }
bool TCulto::CarregaOportu() { return carrega(OporCulto(), QStringLiteral("SELECT FIRST(1) * FROM OPORCULTO")); }
bool TCulto::CarregaPrega() { return carrega(PregCulto(), QStringLiteral("SELECT FIRST(1) * FROM PREGCULTO")); }
bool TCulto::CarregaTeste() { return carrega(TestCulto(), QStringLiteral("SELECT FIRST(1) * FROM TESTCULTO")); }
bool TCulto::CarregaLucro() { return carrega(LucroCulto(), QStringLiteral("SELECT FIRST(1) * FROM LUCROCULTO")); }
bool TCulto::CarregaDespe() { return carrega(DespCulto(), QStringLiteral("SELECT FIRST(1) * FROM DESPCULTO")); }
bool TCulto::CarregaFotos() { return carrega(FotosCulto(), QStringLiteral("SELECT FIRST(1) * FROM FOTOSCULTO")); }
