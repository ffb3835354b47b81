#include "declaration/frmDadRepre.h"

#include "ui/CampoMascara.h"
#include "ui/CampoTexto.h"
#include "ui/TelaConvencoes.h"
#include "ui/VinculoLinha.h"
#include "ui/mascaras_entrada.h"
#include "validation/criticas_cadastro.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {


// The columns of one frame: the representative's (0) or the responsible person's (1).
struct ColunasQuadro {
    QString titulo, nome, cpf, ddd, telefone, ramal, dddFax, fax, email;
};

const ColunasQuadro Quadros[2] = {
    {QStringLiteral("Dados do Representante da Pessoa Jurídica"),
     QStringLiteral("No_Representante"), QStringLiteral("Nu_CPF_Representante"),
     QStringLiteral("Nu_DDD_Telefone_Representante"), QStringLiteral("Nu_Telefone_Representante"),
     QStringLiteral("Nu_Ramal_Representante"), QStringLiteral("Nu_DDD_Fax_Representante"),
     QStringLiteral("Nu_Fax_Representante"), QStringLiteral("No_Email_Representante")},
    {QStringLiteral("Dados do Responsável pelo Preenchimento"), QStringLiteral("No_Responsavel"),
     QStringLiteral("Nu_CPF_Responsavel"), QStringLiteral("Nu_DDD_Telefone_Responsavel"),
     QStringLiteral("Nu_Telefone_Responsavel"), QStringLiteral("Nu_Ramal_Responsavel"),
     QStringLiteral("Nu_DDD_Fax_Responsavel"), QStringLiteral("Nu_Fax_responsavel"),
     QStringLiteral("No_Email_Responsavel")},
};

} // namespace

frmDadRepre::frmDadRepre(QWidget* parent)
    : FichaCadastro(QStringLiteral("REPRESENTANTE_RESPONSAVEL"), parent) {
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(criaQuadro(0));
    principal->addWidget(criaQuadro(1));
    principal->addStretch();
    if (selecionaLinha())
        carrega();
}

QWidget* frmDadRepre::criaQuadro(int indice) {
    const ColunasQuadro& colunas = Quadros[indice];
    // Captions name their frame, so that a screen reader tells the two apart.
    const QString de = indice == 0 ? QStringLiteral(" do Representante")
                                   : QStringLiteral(" do Responsável");
    auto* quadro = new QGroupBox(colunas.titulo, this);
    quadro->setObjectName(NomeIndexado(QStringLiteral("fraRepreResp"), indice));
    auto* grade = new QGridLayout(quadro);
    int linha = 0;
    const auto texto = [&](const QString& nome, const QString& tag, const QString& coluna,
                           const QString& legenda) {
        return declara(new CampoTexto(NomeIndexado(nome, indice), tag, quadro), coluna, legenda + de);
    };
    const auto poe = [&](QWidget* caixa, const QString& legenda, int coluna, int vao) {
        grade->addWidget(rotulo(legenda, caixa), linha, coluna);
        grade->addWidget(caixa, linha, coluna + 1, 1, vao);
    };

    poe(texto(QStringLiteral("TDBTNome"), TagTexto, colunas.nome, QStringLiteral("Nome")),
        QStringLiteral("Nome:"), 0, 5);
    ++linha;
    auto* cpf = declara(new CampoMascara(NomeIndexado(QStringLiteral("tdbmCPF"), indice), MascaraEntrada::CPF,
                                         quadro),
                        colunas.cpf, QStringLiteral("CPF") + de);
    cpf->setProperty(PropriedadeCampo::Tag, TagNumerico);
    defineCritica(cpf, [this, cpf, indice] { return criticaCPF(cpf, indice == 0); });
    poe(cpf, QStringLiteral("CPF:"), 0, 1);
    ++linha;
    poe(texto(QStringLiteral("TDBTDDDTel"), TagNumerico, colunas.ddd,
              QStringLiteral("DDD do Telefone")),
        QStringLiteral("DDD:"), 0, 1);
    poe(texto(QStringLiteral("TDBTTel"), TagNumerico, colunas.telefone,
              QStringLiteral("Telefone")),
        QStringLiteral("Telefone:"), 2, 1);
    poe(texto(QStringLiteral("TDBTNu_Ramal_RepreResp"), TagNumerico, colunas.ramal,
              QStringLiteral("Ramal")),
        QStringLiteral("Ramal:"), 4, 1);
    ++linha;
    poe(texto(QStringLiteral("TDBTDDDFax"), TagNumerico, colunas.dddFax,
              QStringLiteral("DDD do Fax")),
        QStringLiteral("DDD do Fax:"), 0, 1);
    poe(texto(QStringLiteral("TDBTFax"), TagNumerico, colunas.fax, QStringLiteral("Fax")),
        QStringLiteral("Fax:"), 2, 1);
    ++linha;
    CampoTexto* email = texto(QStringLiteral("TDBTEMail"), TagTexto, colunas.email,
                              QStringLiteral("Correio Eletrônico"));
    email->setProperty(PropriedadeCampo::Email, true);
    poe(email, QStringLiteral("Correio Eletrônico:"), 0, 5);

    if (indice == 1) {
        ++linha;
        poe(texto(QStringLiteral("TDBTNu_CRC_Responsavel"), TagTexto,
                  QStringLiteral("Nu_CRC_Responsavel"), QStringLiteral("Nº de Registro no CRC")),
            QStringLiteral("Nº CRC:"), 0, 1);
        auto* uf = declaraUF(QStringLiteral("TDBMUF_CRC_Responsavel"),
                             QStringLiteral("Co_UF_CRC_Responsavel"),
                             QStringLiteral("UF do CRC") + de, quadro);
        poe(uf, QStringLiteral("UF do CRC:"), 2, 1);
    }
    grade->setColumnStretch(5, 1);
    return quadro;
}

bool frmDadRepre::criticaCPF(CampoMascara* caixa, bool representante) {
    const QString cpf = caixa->conteudo();
    if (cpf.isEmpty())
        return true;
    if (!CPFValido(cpf)) {
        mostraErro(QStringLiteral("001080"));
        return false;
    }
    if (representante && cpf != vinculo()->valorGravado(vinculo()->colunaDe(caixa)).toString().trimmed())
        mostraAviso(QStringLiteral("001110"), {titulo()});
    return true;
}
