#pragma once
// Typed weights with a reason and a second person: with the company's
// peso_digitado_autorizado on (talmo_pec.configuracao_empresa), a weight
// typed by hand is stored only after its reason (a code of a short list,
// with free text) and the login of a user other than the one at the
// workstation, through the authorisation login. The reason and the
// authoriser go into the weight's evidence row only.
//
// A weighing screen, when the typed weight is to be kept:
//     AutorizacaoDigitado a;
//     if (!PesoDigitado::autoriza(this, a))
//         ...   // refused or cancelled: the weight is not stored
//     ...   // a, empty while the setting is off, goes with the evidence
#include "forms/base/singleform5.h"

#include <QString>
#include <QStringList>
#include <memory>

struct AutorizacaoDigitado;

namespace Ui {
class TF_PesoDigitado;
}

namespace PesoDigitado {

// The codes stored, in the list's order.
QStringList codigos();
// The company's setting (the session's company).
bool exigido();
// Asks for the reason and the authoriser when the setting is on; false,
// with a message where the user did not cancel, when the weight may not be
// stored. Off: true, with a left empty.
bool autoriza(QWidget* parent, AutorizacaoDigitado& a);

} // namespace PesoDigitado

class TF_PesoDigitado : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_PesoDigitado(QWidget* parent = nullptr);
    ~TF_PesoDigitado() override;

    // Shows the question modally; false when cancelled. A reason is
    // required, and free text with "OUTRO".
    bool Pergunta(QString& motivo, QString& texto);
    QString textoMotivo(const QString& codigo) const;

protected:
    void retranslateUi() override;

private:
    void B_ConfirmaClick();

    std::unique_ptr<Ui::TF_PesoDigitado> ui;
};
