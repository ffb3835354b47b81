#pragma once

#include "base/moeda.h"

#include <QFont>
#include <QPainter>
#include <QString>
#include <QStringList>

class QPagedPaintDevice;

// The page every printout is drawn on: a grid of character cells, one twelfth of an inch
// across and one sixth of an inch down, whatever the font (a fixed-pitch font of 10 points
// fills a cell exactly).  Positions are columns and lines; the text of the base font is set
// character by character in its cells, so columns line up on any device.  The same code draws
// on a printer and on a PDF writer.
class PaginaCaracteres {
public:
    // Begins the document on the device; ativa() tells whether it could.
    explicit PaginaCaracteres(QPagedPaintDevice* dispositivo);
    ~PaginaCaracteres();
    PaginaCaracteres(const PaginaCaracteres&) = delete;
    PaginaCaracteres& operator=(const PaginaCaracteres&) = delete;

    bool ativa() const { return m_pintor.isActive(); }
    // Ends the document: what was drawn goes to the device.  False when the device failed.
    bool termina();
    // Abandons the document: the caller discards what the device received.
    void abandona();

    // The width of the page in columns, and its height in lines.
    int larguraEmColunas() const { return m_colunas; }
    int linhasPorPagina() const { return m_linhas; }

    void defineFonte(int pontos, bool negrito);
    int pontos() const { return m_fonte.pointSize(); }

    // The current place, in columns and lines from the top left of the printable area.
    double coluna() const { return m_x; }
    double linha() const { return m_y; }
    void vaiPara(double coluna, double linha);

    // Prints at the current place, which moves past the text.
    void escreve(const QString& texto);
    // The width of a text in the current font, in columns.
    double largura(const QString& texto) const;

    // Moves down `linhas` lines (fractions allowed) and to column x; 0 ends the current line.
    void avancaLinha(double linhas, double x);
    // Prints the text right-aligned, `margem` columns before the right edge, ending the line.
    void ajustaDireita(const QString& texto, double margem);
    // A rule from column 7 to five columns before the edge, then a tenth of a line down.
    void imprimeLinha();
    // A rule between two columns at the current line.
    void regua(double de, double ate);
    // Prints a text wrapped at `largura` columns from column x; with an amount, the amount
    // follows the last line right-aligned.  The number of lines printed.
    int imprimeTextoQuebrado(int largura, const QString& texto, double x,
                             const std::optional<Moeda>& valor = std::nullopt);

    // A new page, the place back at the top left.
    void novaPagina();

    // Lines printed on the current page, as the printouts count them for their page breaks.
    int linhasNaPagina = 0;
    // Pages of the current print run.
    int pagina = 0;
    // "Página: N", the page counted one more.
    QString numeroPagina();

private:
    QPagedPaintDevice* m_dispositivo;
    QPainter m_pintor;
    QFont m_fonte;
    double m_larguraCelula = 1;
    double m_alturaLinha = 1;
    int m_colunas = 0;
    int m_linhas = 0;
    double m_x = 0;
    double m_y = 0;
};

// A text cut into lines of at most `largura` characters at blanks, "##" forcing a break.  A
// word longer than a line stops the cutting: `excede` is then set and the lines before it are
// all there is.
struct TextoQuebrado {
    QStringList linhas;
    bool excede = false;
};
TextoQuebrado QuebraTexto(const QString& texto, int largura);

// What is printed in place of a word longer than its line.
inline const QString TextoPalavraExcede = QStringLiteral("PALAVRA EXCEDE O TAMANHO DA LINHA DE IMPRESSÃO");
