#pragma once
// "Descanso dos Currais": for one production line and slaughter date, the
// pens of the day's slaughter lots with their heads, the earliest arrival
// of their animals, the hours rested, the minimum rest still due and when
// it ends, coloured resting / ready / over the maximum. Read only: it
// changes nothing. It reads again every minute and on "Atualizar", and
// prints through the listing report.
//
// A pen's arrival is the earliest DATA_CHEGADA of the receipts whose items
// have rows in it (lote_abate_curral -> item -> receipt). Its minimum rest
// is the company's descanso_minimo_horas, or descanso_reduzido_horas when
// every receipt in it travelled at most viagem_curta_horas (departure to
// arrival; 0 turns the reduction off); descanso_maximo_horas above 0 marks a
// pen resting longer (talmo_pec.configuracao_empresa).
//
// The receiving list opens it for its line and date:
//
//     TF_DescansoCurrais descanso(this);
//     descanso.Mostra(idLinhaProducao, dataAbate);   // modal
#include "db/routines/configuracao.h"
#include "forms/base/singleform5.h"

#include <QDate>
#include <QDateTime>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Dataset;
class DatasetModel;
class QTimer;

namespace Ui {
class TF_DescansoCurrais;
}

// The rest of one pen at a moment.
struct DescansoCurral {
    enum class Estado { SemChegada, Descansando, Liberado, AcimaMaximo };
    Estado estado = Estado::SemChegada;
    qint64 descansadoSegundos = 0; // since the arrival
    int minimoHoras = 0;           // the minimum that applies
    bool reduzido = false;         // the short-travel minimum
    qint64 faltaSegundos = 0;      // still due (0 once ready)
    QDateTime liberadoEm;          // arrival + minimum

    // viagemHoras: the longest travel of the pen's receipts in hours and
    // minutes as talmo_horas gives them (7.45 is 7 h 45 min); none when a
    // receipt lacks its departure or arrival.
    static DescansoCurral calcula(const QDateTime& chegada, std::optional<double> viagemHoras, const QDateTime& agora,
                                  const configuracao::Empresa& config);
};

class TF_DescansoCurrais : public TF_Single_Form5 {
    Q_OBJECT
public:
    using Relogio = std::function<QDateTime()>;

    explicit TF_DescansoCurrais(QWidget* parent = nullptr);
    ~TF_DescansoCurrais() override;

    // Reads the pens of the line's lots of that date, then shows the window
    // modally.
    void Mostra(const QVariant& idLinhaProducao, const QDate& dataAbate);
    // Reads them without showing.
    void Carrega(const QVariant& idLinhaProducao, const QDate& dataAbate);
    // Reads them again ("Atualizar", and every minute).
    void B_AtualizaClick();
    void B_ImprimeClick();

    // The time the rest is measured at (the server's clock unless set).
    void setRelogio(Relogio relogio);

    Dataset* Q_Currais() const { return m_currais; }
    DatasetModel* DS_Currais() const { return m_dsCurrais; }
    QTimer* Timer_Atualiza() const { return m_timer; }
    // The state of the pen shown in that grid row.
    DescansoCurral::Estado estado(int row) const;

    static QColor cor(DescansoCurral::Estado estado);
    static constexpr int IntervaloAtualizacao = 60000;

protected:
    void retranslateUi() override;

private:
    void preenche();
    QString textoEstado(DescansoCurral::Estado estado) const;

    std::unique_ptr<Ui::TF_DescansoCurrais> ui;
    Dataset* m_currais = nullptr;
    DatasetModel* m_dsCurrais = nullptr;
    QTimer* m_timer = nullptr;
    Relogio m_relogio;
    QVariant m_linha;
    QDate m_data;
    configuracao::Empresa m_config;
    std::vector<DescansoCurral::Estado> m_estados;
};
