#pragma once
// The reminders: short notes to a person (title, for whom, priority, notice date, text) shown as cards. Notes
// are made through a value prompt and deleted; they are never edited in place.
#include "core/RecordScreen.h"
#include "platform/ui/FixedList.h"
#include "platform/ui/ImageList.h"

class CardList;
class TLembrete;

namespace ListasLembrete {
extern const FixedList Prioridade; // five priorities, pictures 0 to 4 of Img_Prioridade
} // namespace ListasLembrete

class TFrm_Lembretes : public RecordScreen
{
    Q_OBJECT
public:
    explicit TFrm_Lembretes(QWidget *parent = nullptr);
    ~TFrm_Lembretes() override;

    TLembrete *Lembrete() const;
    ImageList Img_Prioridade;
    CardList *GRD_LEMBRETE;

    // " Incluir": the "Novo Lembrete" prompt, then the new note.
    void Btn_IncluirClick() override;
    void Btn_OuvirLembreteClick();

private:
    void montaTela();
    QString nomeDoUsuario() const;
};
