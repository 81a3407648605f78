#pragma once
// A postal-code web service on 127.0.0.1 for the screens' lookups: it answers a found address, the
// service's "not found" reply, or nothing at all (the lookup then times out), and the program asks it
// through ZAMBRELINORA_CEP_URL while the server lives.
#include <QMap>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>

class LocalCepServer : public QObject
{
public:
    enum class Mode { Found, NotFound, Silent };
    explicit LocalCepServer(Mode mode = Mode::Found) : mode(mode)
    {
        server.listen(QHostAddress::LocalHost, 0);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = server.nextPendingConnection())
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    buffer[s] += s->readAll();
                    if (!buffer[s].contains("\r\n\r\n") || this->mode == Mode::Silent)
                        return;
                    const QByteArray body = this->mode == Mode::Found
                        ? QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><xmlcep><cep>13010-001</cep>"
                                     "<logradouro>Rua Barão de Jaguara</logradouro><bairro>Centro</bairro>"
                                     "<localidade>Campinas</localidade><uf>SP</uf></xmlcep>")
                        : QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><xmlcep><erro>true</erro></xmlcep>");
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: application/xml; charset=utf-8\r\nConnection: close\r\n"
                             "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    s->disconnectFromHost();
                });
        });
        qputenv("ZAMBRELINORA_CEP_URL", QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()).toUtf8());
        // Only a silent server needs a short wait; a loaded machine may answer a found address slowly.
        if (mode == Mode::Silent)
            qputenv("ZAMBRELINORA_CEP_TEMPO", "400");
    }
    ~LocalCepServer() override
    {
        qunsetenv("ZAMBRELINORA_CEP_URL");
        qunsetenv("ZAMBRELINORA_CEP_TEMPO");
    }

    QTcpServer server;
    QMap<QTcpSocket *, QByteArray> buffer;
    Mode mode;
};
