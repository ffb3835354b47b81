#include "base/emblema.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

// Paints the emblem at lado by lado pixels on a transparent image: a golden disc, a smaller green
// disc over it that leaves a golden ring, and a white star drawn as one closed ten-point path.
QImage DesenhaEmblema(int lado) {
    QImage imagem(lado, lado, QImage::Format_ARGB32_Premultiplied);
    imagem.fill(Qt::transparent);
    QPainter pintor(&imagem);
    pintor.setRenderHint(QPainter::Antialiasing);

    const QRectF area(0, 0, lado, lado);
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(QColor(0xC8, 0x9B, 0x1E));
    pintor.drawEllipse(area.adjusted(1, 1, -1, -1));
    pintor.setBrush(QColor(0x1B, 0x6B, 0x3A));
    // For lado 64 the ring is 5.12 pixels wide.
    const qreal anel = lado * 0.08;
    pintor.drawEllipse(area.adjusted(anel, anel, -anel, -anel));

    QPainterPath estrela;
    const QPointF centro = area.center();
    const qreal raioExterno = lado * 0.32;
    const qreal raioInterno = raioExterno * 0.42;
    for (int ponta = 0; ponta < 10; ++ponta) {
        const qreal raio = ponta % 2 == 0 ? raioExterno : raioInterno;
        // Points alternate between outer and inner radius every 36 degrees, starting at -90, which
        // is straight up because image y grows downward.
        const qreal angulo = qDegreesToRadians(-90.0 + ponta * 36.0);
        const QPointF ponto(centro.x() + raio * qCos(angulo), centro.y() + raio * qSin(angulo));
        if (ponta == 0)
            estrela.moveTo(ponto);
        else
            estrela.lineTo(ponto);
    }
    estrela.closeSubpath();
    pintor.setBrush(Qt::white);
    pintor.drawPath(estrela);
    return imagem;
}
