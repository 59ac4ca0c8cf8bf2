// The program's application object: single instance with a message channel
// to the running instance, the input filter while the engine is busy, and the
// last-resort handling of exceptions that escape an event handler.
#pragma once

#include <QApplication>
#include <QString>

#include <memory>

class SingleInstanceChannel;

class HDRApplication : public QApplication
{
    Q_OBJECT
public:
    HDRApplication(int &argc, char **argv, const QString &key);
    ~HDRApplication() override;

    // True when another instance owned the channel at construction.
    bool isRunning() const { return m_bRunning; }
    // Hands the text to the running instance and waits until it took it;
    // false when this process is that instance or has no channel, and when
    // the running instance closed or ended first: this process is then the
    // instance itself (isRunning() false) and opens the text on its own.
    bool sendMessage(const QString &text);

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool notify(QObject *receiver, QEvent *event) override;

    // The busy input filter's decision for one event: true swallows it.
    // Escape while busy also raises the engine's stop flag.
    static bool filterBusyInput(QEvent *event);

    // "Betriebssystem: " and the name of the running system.
    static QString operatingSystemText();

    // The version shown in the crash message.
    static QString clientVersionText();

    QString fileOpenName() const { return m_sFileOpenName; }

signals:
    void messageAvailable(QString message);

public slots:
    void checkForMessage();
    // The instance is closing: a later start no longer hands its files here
    // but waits for this process to end and becomes the instance.
    void stopAcceptingMessages();

private:
    void startPolling();
    bool holdMessages() const;
    bool handleEscapedException(QObject *receiver, QEvent *event, bool badAlloc, const char *what);

    QString m_sFileOpenName;
    bool m_bRunning = false;
    std::unique_ptr<SingleInstanceChannel> m_pChannel;
    QString m_sOperatingSystem;
    // Set while received messages are handed on (a receiver may process events).
    bool m_bDelivering = false;
};
