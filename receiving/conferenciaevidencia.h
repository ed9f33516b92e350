#pragma once
// The evidence of one stored weight, read only: what was weighed, when, by
// whom, on which workstation and from which source, the scale's raw text,
// a typed weight's reason and authoriser, every row of its weighing, and
// whether its chain (and the weighing's stored weight) still holds; the
// same facts `talmo-db evidence ticket CODE` prints, from
// evidencia::confere (db/routines/cadeiaevidencia.h).
//
// Opened from the weighing screens' "Leituras" list (a double click on a
// reading, LeiturasPesagem::mostraEvidencia).
#include "forms/base/singleform5.h"

#include <memory>

namespace Ui {
class TF_ConferenciaEvidencia;
}
namespace evidencia {
struct Conferencia;
}

class TF_ConferenciaEvidencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ConferenciaEvidencia(QWidget* parent = nullptr);
    ~TF_ConferenciaEvidencia() override;

    // Reads evidence row id and its chain again (the plant key from
    // evidencia::chaveDaPlanta; without a usable one the window says why
    // the chain could not be checked).
    void mostra(qint64 id);

protected:
    void retranslateUi() override;

private:
    void preenche();

    std::unique_ptr<Ui::TF_ConferenciaEvidencia> ui;
    std::unique_ptr<evidencia::Conferencia> m_conferencia;
    QString m_erroChave; // why the chain could not be checked
};
