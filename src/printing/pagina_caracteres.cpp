#include "printing/pagina_caracteres.h"

#include "base/formatacao.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPen>
#include <cmath>

namespace {

// The grid: twelve columns and six lines to the inch.
constexpr double ColunasPorPolegada = 12;
constexpr double LinhasPorPolegada = 6;
// The base font fills the cells exactly; other sizes are set as whole strings.
constexpr int PontosDaGrade = 10;

QFont FonteDaGrade(int pontos, bool negrito) {
    QFont fonte;
    // "Courier New" where it is installed, its metric twin otherwise.
    fonte.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")});
    fonte.setStyleHint(QFont::TypeWriter);
    fonte.setFixedPitch(true);
    fonte.setPointSize(pontos);
    fonte.setBold(negrito);
    return fonte;
}

} // namespace

TextoQuebrado QuebraTexto(const QString& texto, int largura) {
    TextoQuebrado quebrado;
    QString resto = texto.trimmed();
    const QString quebra = QStringLiteral("##");
    while (!resto.isEmpty()) {
        const qsizetype forcada = resto.indexOf(quebra);
        // What fits, up to a forced break.
        if (forcada >= 0 && forcada <= largura) {
            quebrado.linhas << resto.left(forcada).trimmed();
            resto = resto.mid(forcada + quebra.size()).trimmed();
            continue;
        }
        if (resto.size() <= largura) {
            quebrado.linhas << resto;
            break;
        }
        // A word that ends right at the edge still fits.
        const qsizetype branco = resto.left(largura + 1).lastIndexOf(u' ');
        if (branco <= 0) {
            quebrado.excede = true;
            break;
        }
        quebrado.linhas << resto.left(branco).trimmed();
        resto = resto.mid(branco).trimmed();
    }
    return quebrado;
}

PaginaCaracteres::PaginaCaracteres(QPagedPaintDevice* dispositivo) : m_dispositivo(dispositivo) {
    if (!m_pintor.begin(dispositivo))
        return;
    m_larguraCelula = dispositivo->logicalDpiX() / ColunasPorPolegada;
    m_alturaLinha = dispositivo->logicalDpiY() / LinhasPorPolegada;
    m_colunas = int(std::floor(dispositivo->width() / m_larguraCelula));
    m_linhas = int(std::floor(dispositivo->height() / m_alturaLinha));
    defineFonte(PontosDaGrade, false);
}

PaginaCaracteres::~PaginaCaracteres() {
    if (m_pintor.isActive())
        m_pintor.end();
}

bool PaginaCaracteres::termina() {
    return m_pintor.isActive() && m_pintor.end();
}

void PaginaCaracteres::abandona() {
    if (m_pintor.isActive())
        m_pintor.end();
}

void PaginaCaracteres::defineFonte(int pontos, bool negrito) {
    m_fonte = FonteDaGrade(pontos, negrito);
    m_pintor.setFont(m_fonte);
}

void PaginaCaracteres::vaiPara(double coluna, double linha) {
    m_x = coluna;
    m_y = linha;
}

double PaginaCaracteres::largura(const QString& texto) const {
    if (m_fonte.pointSize() == PontosDaGrade)
        return texto.size();
    return QFontMetricsF(m_fonte, m_dispositivo).horizontalAdvance(texto) / m_larguraCelula;
}

void PaginaCaracteres::escreve(const QString& texto) {
    if (!ativa() || texto.isEmpty())
        return;
    const double base = m_y * m_alturaLinha + QFontMetricsF(m_fonte, m_dispositivo).ascent();
    if (m_fonte.pointSize() == PontosDaGrade) {
        // Each character in its cell: the columns never drift.
        for (qsizetype i = 0; i < texto.size(); ++i)
            m_pintor.drawText(QPointF((m_x + double(i)) * m_larguraCelula, base), QString(texto.at(i)));
    } else {
        m_pintor.drawText(QPointF(m_x * m_larguraCelula, base), texto);
    }
    m_x += largura(texto);
}

void PaginaCaracteres::avancaLinha(double linhas, double x) {
    if (linhas != 0) {
        m_y += linhas;
    } else {
        // The end of a line: one line down, more for a larger font.
        const double altura = QFontMetricsF(m_fonte, m_dispositivo).lineSpacing() / m_alturaLinha;
        m_y += std::max(1.0, altura);
    }
    m_x = x;
}

void PaginaCaracteres::ajustaDireita(const QString& texto, double margem) {
    m_x = m_colunas - largura(texto) - margem;
    escreve(texto);
    avancaLinha(0, 0);
}

void PaginaCaracteres::regua(double de, double ate) {
    if (!ativa())
        return;
    QPen pena(Qt::black);
    pena.setWidthF(m_alturaLinha / 60);
    m_pintor.setPen(pena);
    const double y = m_y * m_alturaLinha;
    m_pintor.drawLine(QPointF(de * m_larguraCelula, y), QPointF(ate * m_larguraCelula, y));
}

void PaginaCaracteres::imprimeLinha() {
    // From the left margin of the form (column 7) to five columns before the edge.
    regua(7, 7 + (m_colunas - 12));
    avancaLinha(0.1, 7);
}

int PaginaCaracteres::imprimeTextoQuebrado(int larguraLinha, const QString& texto, double x,
                                           const std::optional<Moeda>& valor) {
    const TextoQuebrado quebrado = QuebraTexto(texto, larguraLinha);
    int linhas = 0;
    for (qsizetype i = 0; i < quebrado.linhas.size(); ++i) {
        m_x = x;
        escreve(quebrado.linhas.at(i));
        ++linhas;
        if (valor && i == quebrado.linhas.size() - 1 && !quebrado.excede)
            ajustaDireita(FormataMascara(*valor, 5), 5);
        else
            avancaLinha(0, x);
    }
    if (quebrado.excede) {
        const QFont antes = m_fonte;
        defineFonte(antes.pointSize(), true);
        m_x = x;
        escreve(TextoPalavraExcede);
        avancaLinha(0, x);
        m_fonte = antes;
        m_pintor.setFont(m_fonte);
        ++linhas;
    }
    return linhas;
}

void PaginaCaracteres::novaPagina() {
    if (ativa())
        m_dispositivo->newPage();
    m_x = 0;
    m_y = 0;
    linhasNaPagina = 0;
}

QString PaginaCaracteres::numeroPagina() {
    return QStringLiteral("Página: ") + QString::number(++pagina);
}
