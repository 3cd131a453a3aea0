#pragma once

#include <QAbstractButton>
#include <QPixmap>

// A button drawn only by its pictures: the normal picture while the pointer is away, the hover
// picture while it is over the button, the release picture after a left click released over it.
// The button takes the size of the picture it shows. Hand cursor.
class TImageButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TImageButton(QWidget* parent = nullptr);

    // Sets the pictures; the button takes the normal picture's size and repaints.
    void SetPictures(const QPixmap& normal, const QPixmap& hover, const QPixmap& release);
    const QPixmap& NormalPicture() const { return normal_; }
    const QPixmap& HoverPicture() const { return hover_; }
    const QPixmap& ShownPicture() const { return *shown_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Show(const QPixmap* picture);

    QPixmap normal_, hover_, release_;
    const QPixmap* shown_ = &normal_;
};
