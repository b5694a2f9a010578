// The console controller's buttons as the screen shows them: a name and a
// picture per button code, drawn here once and kept.
package tv.kivo.console;

import android.graphics.Bitmap;
import java.awt.BasicStroke;
import java.awt.Color;
import java.awt.Font;
import java.awt.FontMetrics;
import java.awt.Graphics2D;
import java.awt.Polygon;
import java.awt.RenderingHints;
import java.awt.geom.AffineTransform;
import java.awt.image.BufferedImage;
import java.util.HashMap;
import java.util.Map;

public final class ButtonPictures {
    public static final int SIZE = 64;

    private enum Shape { FACE, SHOULDER, STICK, ARROW, MENU }

    private record Button(String name, Shape shape, Color colour, String label, double arrowTurns) {}

    private static final Map<Integer, Button> BUTTONS = Map.ofEntries(
            Map.entry(96, new Button("P", Shape.FACE, new Color(0x2e, 0xb8, 0x4c), "P", 0)),
            Map.entry(99, new Button("M", Shape.FACE, new Color(0x2f, 0x6f, 0xd6), "M", 0)),
            Map.entry(100, new Button("H", Shape.FACE, new Color(0xe0, 0xb0, 0x1c), "H", 0)),
            Map.entry(97, new Button("W", Shape.FACE, new Color(0xd6, 0x3a, 0x2f), "W", 0)),
            Map.entry(102, new Button("L1", Shape.SHOULDER, Color.DARK_GRAY, "L1", 0)),
            Map.entry(103, new Button("R1", Shape.SHOULDER, Color.DARK_GRAY, "R1", 0)),
            Map.entry(106, new Button("L3", Shape.STICK, Color.DARK_GRAY, "L3", 0)),
            Map.entry(107, new Button("R3", Shape.STICK, Color.DARK_GRAY, "R3", 0)),
            Map.entry(19, new Button("D-pad up", Shape.ARROW, Color.DARK_GRAY, "", 0)),
            Map.entry(22, new Button("D-pad right", Shape.ARROW, Color.DARK_GRAY, "", 0.25)),
            Map.entry(20, new Button("D-pad down", Shape.ARROW, Color.DARK_GRAY, "", 0.5)),
            Map.entry(21, new Button("D-pad left", Shape.ARROW, Color.DARK_GRAY, "", 0.75)),
            Map.entry(82, new Button("Menu", Shape.MENU, Color.DARK_GRAY, "", 0)));

    private static final Map<Integer, Bitmap> drawn = new HashMap<>();

    private ButtonPictures() {}

    // Null for a code that is no button of the controller.
    public static String nameOf(int code) {
        Button button = BUTTONS.get(code);
        return button == null ? null : button.name();
    }

    public static synchronized Bitmap pictureOf(int code) {
        Button button = BUTTONS.get(code);
        if (button == null) return null;
        return drawn.computeIfAbsent(code, unused -> Bitmap.of(draw(button)));
    }

    private static BufferedImage draw(Button button) {
        BufferedImage image = new BufferedImage(SIZE, SIZE, BufferedImage.TYPE_INT_ARGB);
        Graphics2D g = image.createGraphics();
        try {
            g.setRenderingHint(RenderingHints.KEY_ANTIALIASING, RenderingHints.VALUE_ANTIALIAS_ON);
            g.setRenderingHint(RenderingHints.KEY_TEXT_ANTIALIASING, RenderingHints.VALUE_TEXT_ANTIALIAS_ON);
            g.setColor(button.colour());
            switch (button.shape()) {
                case FACE -> g.fillOval(4, 4, SIZE - 8, SIZE - 8);
                case SHOULDER -> g.fillRoundRect(2, 14, SIZE - 4, SIZE - 28, 16, 16);
                case STICK -> {
                    g.fillOval(4, 4, SIZE - 8, SIZE - 8);
                    g.setColor(Color.GRAY);
                    g.setStroke(new BasicStroke(3));
                    g.drawOval(12, 12, SIZE - 24, SIZE - 24);
                }
                case ARROW -> {
                    g.fillRoundRect(4, 4, SIZE - 8, SIZE - 8, 12, 12);
                    g.setColor(Color.WHITE);
                    AffineTransform turn = AffineTransform.getRotateInstance(
                            button.arrowTurns() * 2 * Math.PI, SIZE / 2.0, SIZE / 2.0);
                    g.fill(turn.createTransformedShape(new Polygon(
                            new int[] {SIZE / 2, SIZE - 16, 16}, new int[] {14, SIZE - 20, SIZE - 20}, 3)));
                }
                case MENU -> {
                    g.fillOval(4, 4, SIZE - 8, SIZE - 8);
                    g.setColor(Color.WHITE);
                    for (int bar = 0; bar < 3; ++bar) g.fillRect(18, 20 + bar * 10, SIZE - 36, 4);
                }
            }
            if (!button.label().isEmpty()) drawLabel(g, button.label());
        } finally {
            g.dispose();
        }
        return image;
    }

    private static void drawLabel(Graphics2D g, String label) {
        g.setColor(Color.WHITE);
        g.setFont(new Font(Font.SANS_SERIF, Font.BOLD, label.length() > 1 ? 22 : 30));
        FontMetrics metrics = g.getFontMetrics();
        int x = (SIZE - metrics.stringWidth(label)) / 2;
        int y = (SIZE - metrics.getHeight()) / 2 + metrics.getAscent();
        g.drawString(label, x, y);
    }
}
