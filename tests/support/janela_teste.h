#pragma once

// Helpers for tests that drive the main window and its modal dialogs.

#include "app/MDIBrax.h"
#include "app/inicializacao.h"
#include "declaration/TelaListaDeclaracoes.h"
#include "declaration/frmAbrir_Decla.h"
#include "store/banco.h"
#include "store/records.h"
#include "support/apresentador_roteirizado.h"
#include "support/diretorio_programa_teste.h"
#include "validation/criticas_campos.h"

#include <QApplication>
#include <QPointer>
#include <QSqlQuery>
#include <QTimer>
#include <QVariant>
#include <functional>
#include <memory>

// Runs the action on the modal window of the given name as soon as it is shown (a dialog
// opened with exec() would otherwise block the test).  Gives up after a few seconds.
inline void AoAbrirModal(const QString& nome, std::function<void(QWidget*)> acao) {
    auto* espera = new QTimer;
    auto tentativas = std::make_shared<int>(0);
    espera->setInterval(5);
    QObject::connect(espera, &QTimer::timeout, [espera, nome, acao, tentativas] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == nome) {
            espera->stop();
            espera->deleteLater();
            acao(modal);
        } else if (++*tentativas > 1000) {
            espera->stop();
            espera->deleteLater();
        }
    });
    espera->start();
}

// The program started in a fresh program directory, with its main window loaded (the splash
// is not shown).  The scripted presenter answers every box.
struct ProgramaDeTeste {
    DiretorioProgramaTeste diretorio;
    ApresentadorRoteirizado apresentador;
    std::unique_ptr<TravaDiretorio> bloqueio;
    std::unique_ptr<MDIBrax> janela;

    bool inicia() {
        if (!IniciaPrograma(diretorio.caminho(), bloqueio))
            return false;
        janela = std::make_unique<MDIBrax>();
        if (!janela->carrega())
            return false;
        if (auto* abertura = janela->findChild<QTimer*>(QStringLiteral("tmrAbertura")))
            abertura->stop();
        return true;
    }

    // Opens a declaration through "&Abrir...", choosing its row in the list.
    void abre(int idDeclaracao) {
        AoAbrirModal(QStringLiteral("frmAbrir_Decla"), [idDeclaracao](QWidget* janela) {
            auto* dialogo = static_cast<frmAbrir_Decla*>(janela);
            auto* lista = dialogo->findChild<TelaListaDeclaracoes*>(QStringLiteral("grdAbrir"));
            for (int linha = 0; linha < lista->modelo()->rowCount(); ++linha) {
                if (lista->modelo()->item(linha).id == idDeclaracao)
                    lista->selectRow(linha);
            }
            dialogo->confirma();
        });
        janela->abreDeclaracao();
    }
};

// Adds a declaration row directly and returns its identifier.
inline int InsereDeclaracao(const QString& cnpj, const QString& sofg, const QString& nome = {},
                            const QString& situacao = QStringLiteral("0"),
                            const QString& evento = QStringLiteral("00000000"), int operacao = 0) {
    QSqlQuery comando(Banco());
    comando.prepare(QStringLiteral(
        "INSERT INTO DECLARACAO (Nu_CNPJ, In_sofg, No_Nome_Empresarial, In_Situacao_Especial, "
        "Da_Evento, In_Operacao, Da_Periodo_Inicial, Da_Periodo_Final) "
        "VALUES (:cnpj, :sofg, :nome, :situacao, :evento, :operacao, '0101', '3006')"));
    comando.bindValue(QStringLiteral(":cnpj"), cnpj);
    comando.bindValue(QStringLiteral(":sofg"), sofg);
    comando.bindValue(QStringLiteral(":nome"), nome);
    comando.bindValue(QStringLiteral(":situacao"), situacao);
    comando.bindValue(QStringLiteral(":evento"), evento);
    comando.bindValue(QStringLiteral(":operacao"), operacao);
    if (!comando.exec())
        return 0;
    const int id = comando.lastInsertId().toInt();
    QSqlQuery representante(Banco());
    representante.prepare(
        QStringLiteral("INSERT INTO REPRESENTANTE_RESPONSAVEL (id_declaracao) VALUES (:id)"));
    representante.bindValue(QStringLiteral(":id"), id);
    representante.exec();
    return id;
}

// Adds a debt of type "1" directly and returns its identifier.
inline int InsereDebito(int idDeclaracao, const QString& grupo, const QString& receita,
                        bool saldoEmQuotas = false,
                        const QString& pa = QStringLiteral("Março / 2009")) {
    QSqlQuery comando(Banco());
    comando.prepare(QStringLiteral(
        "INSERT INTO DEBITO (id_declaracao, In_Tipo, In_Grupo_Tributo, Co_Receita, No_Pa, "
        "In_Ano_Apuracao, In_Mes_Apuracao, In_saldo_quotas, Nu_CNPJ_Estabelecimento) "
        "VALUES (:declaracao, '1', :grupo, :receita, :pa, '2009', '03', :quotas, '000191')"));
    comando.bindValue(QStringLiteral(":declaracao"), idDeclaracao);
    comando.bindValue(QStringLiteral(":grupo"), grupo);
    comando.bindValue(QStringLiteral(":receita"), receita);
    comando.bindValue(QStringLiteral(":pa"), pa);
    comando.bindValue(QStringLiteral(":quotas"), saldoEmQuotas ? 1 : 0);
    return comando.exec() ? comando.lastInsertId().toInt() : 0;
}

// A DComp of the declarant `cnpj`, original, of the usual form, sent on 15/04/2009, of the
// given credit kind (its 19th and 20th digits).
inline QString NumeroDComp(const QString& cnpj, const QString& especie) {
    const QString sequencia = QStringLiteral("1234567890");
    QString vinculo = cnpj.left(8) + sequencia;
    vinculo += CalculaDigitoMod11(vinculo, 19, 9);
    vinculo += CalculaDigitoMod11(vinculo, 20, 9);
    QString numero = sequencia + QStringLiteral("150409") + QStringLiteral("13") + especie + vinculo.right(2);
    numero += CalculaDigitoMod11(numero, 23, 9);
    numero += CalculaDigitoMod11(numero, 24, 9);
    return numero;
}

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QHash>
#include <QMenuBar>
#include <QSet>

// The input controls of a window that a screen reader would announce without a name: no
// accessible name of their own and no label pointing at them.  Hidden ones are left out.
inline QStringList ControlesSemNome(QWidget* janela) {
    QSet<const QWidget*> rotulados;
    for (const QLabel* rotulo : janela->findChildren<QLabel*>())
        if (rotulo->buddy())
            rotulados.insert(rotulo->buddy());
    QStringList semNome;
    for (QWidget* controle : janela->findChildren<QWidget*>()) {
        const bool entrada = qobject_cast<QLineEdit*>(controle) ||
                             qobject_cast<QComboBox*>(controle) ||
                             qobject_cast<QAbstractItemView*>(controle);
        // The edit line inside a combo box is announced with its box.
        if (!entrada || qobject_cast<QComboBox*>(controle->parentWidget()) ||
            !controle->isVisibleTo(janela) || controle->focusPolicy() == Qt::NoFocus)
            continue;
        if (controle->accessibleName().isEmpty() && !rotulados.contains(controle))
            semNome.append(controle->objectName());
    }
    return semNome;
}

// Alt letters that more than one visible control of a window answers to: Qt then only
// moves the focus between them instead of acting.  Buttons count, and captions that lead to
// a box.
inline QStringList AtalhosRepetidos(QWidget* janela) {
    QHash<QChar, QStringList> donos;
    const auto anota = [&donos](const QString& texto, const QString& dono) {
        for (qsizetype i = 0; i + 1 < texto.size(); ++i) {
            if (texto.at(i) != u'&')
                continue;
            if (texto.at(i + 1) != u'&')
                donos[texto.at(i + 1).toLower()].append(dono);
            ++i;
        }
    };
    for (QAbstractButton* botao : janela->findChildren<QAbstractButton*>())
        if (botao->isVisibleTo(janela))
            anota(botao->text(), botao->objectName());
    for (QLabel* rotulo : janela->findChildren<QLabel*>())
        if (rotulo->buddy() && rotulo->isVisibleTo(janela))
            anota(rotulo->text(), rotulo->buddy()->objectName());
    for (QMenuBar* barra : janela->findChildren<QMenuBar*>())
        for (QAction* menu : barra->actions())
            if (menu->isVisible())
                anota(menu->text(), menu->text());
    QStringList repetidos;
    for (auto it = donos.cbegin(); it != donos.cend(); ++it)
        if (it->size() > 1)
            repetidos.append(it.key() + QStringLiteral(": ") + it->join(QStringLiteral(", ")));
    repetidos.sort();
    return repetidos;
}

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSqlError>
#include <QSqlRecord>
#include <QtTest>

// A box of a sheet by its name; the test stops when the sheet has none.
template <typename Caixa>
Caixa* CaixaDaFicha(QWidget* ficha, const char* nome) {
    auto* caixa = ficha->findChild<Caixa*>(QLatin1String(nome));
    if (!caixa)
        qFatal("no box %s", nome);
    return caixa;
}

// A code chosen in a choice list of a sheet as the user chooses it (the sheet's rules run).
inline void EscolheNaLista(QWidget* ficha, const char* nome, const QString& codigo) {
    auto* lista = CaixaDaFicha<QComboBox>(ficha, nome);
    lista->setProperty("codigo", codigo);
    emit lista->activated(lista->currentIndex());
}

// The first value a query of the test's own returns (invalid when none).
inline QVariant ValorSQL(const QString& sql) {
    QSqlQuery consulta(Banco());
    return consulta.exec(sql) && consulta.next() ? consulta.value(0) : QVariant();
}

// A statement of the test's own, which must work.
inline void ExecutaSQL(const QString& sql) {
    QSqlQuery comando(Banco());
    QVERIFY2(comando.exec(sql), qPrintable(sql + QStringLiteral(": ") + comando.lastError().text()));
}

// Makes a declaration of the database the program's current one, as opening it does.
inline bool TornaDeclaracaoCorrente(int idDeclaracao) {
    QSqlQuery linha(Banco());
    linha.prepare(QStringLiteral("SELECT * FROM DECLARACAO WHERE id_declaracao = :id"));
    linha.bindValue(QStringLiteral(":id"), idDeclaracao);
    if (!linha.exec() || !linha.next())
        return false;
    RegDeclaracao().carrega(linha.record());
    return true;
}

// A main window with a sheet area, shown and active, where tests open sheets as child
// windows the way the program does.
struct AreaDeFichas {
    QMainWindow janela;
    QMdiArea* area = new QMdiArea;

    bool mostra() {
        janela.setCentralWidget(area);
        janela.resize(1000, 760);
        janela.show();
        janela.activateWindow();
        return QTest::qWaitForWindowActive(&janela);
    }

    // Closes the sheet open before and opens this one, maximised.
    template <typename Ficha>
    Ficha* abre(Ficha* ficha) {
        area->closeAllSubWindows();
        QMdiSubWindow* subjanela = area->addSubWindow(ficha);
        subjanela->setAttribute(Qt::WA_DeleteOnClose);
        subjanela->showMaximized();
        return ficha;
    }
};
