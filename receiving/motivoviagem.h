#pragma once
// Travel time with a reason: with the company's motivo_viagem on
// (talmo_pec.configuracao_empresa), saving a receipt whose travel, from its
// departure to its arrival, took more than motivo_viagem_horas asks for the
// reason from a short list; the reason is kept in
// talmo_pec.recebimento_gado_motivo_viagem, written in the receipt's own
// save transaction. The hours come from the two dates, never from the
// stored TEMPO_VIAGEM text (which cuts 100 hours or more to two digits).
//
// The receipt's BeforePost calls, once the dates are checked:
//     MotivoViagem::verifica(q, codigoEmpresa);   // asks, writes, or aborts
#include "forms/base/singleform5.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class Dataset;

namespace Ui {
class TF_MotivoViagem;
}

namespace MotivoViagem {

// The codes stored, in the list's order.
QStringList codigos();
// The travel in hours (two decimals); none without both dates or with the
// arrival before the departure.
std::optional<double> horas(const QDateTime& embarque, const QDateTime& chegada);
// The check of a receipt being posted (fields "Número Recebimento", "Data
// Embarque", "Chegada"). Off: nothing.
void verifica(Dataset& recebimento, int codigoEmpresa);

} // namespace MotivoViagem

class TF_MotivoViagem : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_MotivoViagem(QWidget* parent = nullptr);
    ~TF_MotivoViagem() override;

    // Shows the question modally; the code chosen, empty when the user
    // gave none. `anterior` is preselected.
    QString Pergunta(double horas, int limite, const QString& anterior);
    // The texts shown for the codes.
    QString textoMotivo(const QString& codigo) const;

protected:
    void retranslateUi() override;

private:
    std::unique_ptr<Ui::TF_MotivoViagem> ui;
    double m_horas = 0;
    int m_limite = 0;
};
