// The selective painter's picture buttons: a push button that shows nothing,
// a checkerboard, an image or a texture slot, and the texture cell with its
// five small overlay buttons (open, close, load, save, delete).
#pragma once

#include <QIcon>
#include <QObject>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QVector>

#include "painter/sepa_renderers.h"

class QPainter;
class QMouseEvent;

// An overlay button drawn onto its host widget (not a widget itself).
class CSePa_ThumbnailButton : public QObject
{
    Q_OBJECT
public:
    enum EState { State_Idle = 0, State_Hover, State_Pressed };

    // delayed: the button appears only when its 500 ms timer runs out.
    CSePa_ThumbnailButton(QWidget *host, bool delayed, const QIcon &icon, const QString &toolTip);

    // Area (0, 0)-(size - 1, size - 1); the icon inset max(0, (size - 20) / 2).
    void SetSize(int size);
    void MoveTo(const QPoint &topLeft);
    QRect Area() const { return m_Area; }
    QRect IconArea() const { return m_IconArea; }

    void UpdateHover(const QPoint &hostPos);
    void MouseMove(QMouseEvent *event);
    void MouseRelease(QMouseEvent *event);
    // True when the press lands on this shown, hovered button (it is then pressed).
    bool MousePress(QMouseEvent *event);
    void Paint(QPainter &painter) const;

    // Shown at once, or for a delayed button when its timer runs out.
    void Appear();
    // Stops the timer and hides the button.
    void Hide();
    // Hidden, tooltip gone, idle.
    void ResetState();

    bool IsDelayed() const { return m_bDelayed; }
    bool IsEnabled() const { return m_bEnabled; }
    void SetEnabled(bool enabled) { m_bEnabled = enabled; }
    bool IsShown() const { return m_bShown; }
    bool IsPending() const { return m_Timer.isActive(); }
    int State() const { return m_iState; }

signals:
    void SigPressed();

public slots:
    void OnShowTimer();

private:
    QWidget *m_pHost; // not owned
    bool m_bDelayed;
    bool m_bEnabled = false;
    bool m_bShown = false;
    bool m_bToolTipShown = false;
    int m_iState = State_Idle;
    QRect m_Area = QRect(0, 0, 0, 0);
    QRect m_IconArea;
    QIcon m_Icon;
    QString m_ToolTip;
    QTimer m_Timer;

    void Repaint();
};

class CSePa_Thumbnail : public QPushButton
{
    Q_OBJECT
public:
    enum EShown { Shown_None = 0, Shown_NoIcon, Shown_Checker, Shown_Image, Shown_Texture };

    // placeholder 0: an empty thumbnail shows no icon; otherwise the checkerboard.
    explicit CSePa_Thumbnail(int placeholder, QWidget *parent = nullptr);

    // At least 20 x 20; the icon is 10 smaller on each side. A new size draws
    // the icon again, the same size does nothing.
    void SetThumbnailSize(const QSize &size);
    void Clear();
    // An invalid image clears.
    void SetImage(const SSePa_ThumbnailContent &content);
    // A negative texture index clears.
    void SetTexture(const SSePa_ThumbnailContent &content);
    // Renders the icon when what is shown differs from what is wanted.
    void ApplyState();
    // The checkerboard of 8 squares along the longer side as the icon, for
    // an icon larger than 9 on both sides; returns 1 when it was set.
    int UpdateCheckerIcon();

    const SSePa_ThumbnailContent &Content() const { return m_Content; }
    int ShownState() const { return m_iShownState; }
    int WantedState() const { return m_iWantedState; }
    // How often an icon was rendered (checkerboard, image or texture).
    int RenderCount() const { return m_iRenderCount; }

protected:
    SSePa_ThumbnailContent m_Content;
    int m_iPlaceholder;
    int m_iShownState = Shown_None;
    int m_iWantedState = Shown_None;
    int m_iRenderCount = 0;
};

class CSePa_TextureThumbnail : public CSePa_Thumbnail
{
    Q_OBJECT
public:
    enum EButton { Button_Open = 0, Button_Close, Button_Load, Button_Save, Button_Delete, Button_Count };

    explicit CSePa_TextureThumbnail(int placeholder, QWidget *parent = nullptr);

    CSePa_ThumbnailButton *Button(int index) const;
    // Sizes and places the overlay buttons from the icon size.
    void LayoutButtons();
    // true: every button not yet shown appears; false: all hidden.
    void SetButtonsVisible(bool visible);

signals:
    void SigLoad();
    void SigSave();
    void SigDelete();

public slots:
    void OnOpenPresssed();
    void OnClosePresssed();
    void OnLoadPresssed();
    void OnSavePressed();
    void OnDeletePresssed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QVector<CSePa_ThumbnailButton *> m_Buttons; // children of the thumbnail

    bool ExtrasOpenOrPending() const;
};
