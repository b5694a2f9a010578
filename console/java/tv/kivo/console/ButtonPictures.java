// The console controller's buttons as the screen shows them: a name and a
// picture per button code, drawn here once and kept. Labels are stroked from
// a few line glyphs of our own: no font is needed.
package tv.kivo.console;

import android.graphics.Bitmap;
import java.awt.BasicStroke;
import java.awt.Color;
import java.awt.Graphics2D;
import java.awt.Polygon;
import java.awt.RenderingHints;
import java.awt.geom.AffineTransform;
import java.awt.geom.Path2D;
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

    // Line glyphs on a grid 4 wide and 6 high, y down: strokes of (x, y) points.
    private static final Map<Character, int[][]> GLYPHS = Map.of(
            'P', new int[][] {{0, 6, 0, 0, 3, 0, 4, 1, 4, 2, 3, 3, 0, 3}},
            'M', new int[][] {{0, 6, 0, 0, 2, 3, 4, 0, 4, 6}},
            'H', new int[][] {{0, 0, 0, 6}, {4, 0, 4, 6}, {0, 3, 4, 3}},
            'W', new int[][] {{0, 0, 1, 6, 2, 3, 3, 6, 4, 0}},
            'L', new int[][] {{0, 0, 0, 6, 4, 6}},
            'R', new int[][] {{0, 6, 0, 0, 3, 0, 4, 1, 4, 2, 3, 3, 0, 3}, {2, 3, 4, 6}},
            '1', new int[][] {{1, 1, 2, 0, 2, 6}, {1, 6, 3, 6}},
            '3', new int[][] {{0, 0, 4, 0, 2, 3, 3, 3, 4, 4, 4, 5, 3, 6, 0, 6}});

    private static void drawLabel(Graphics2D g, String label) {
        final int unit = label.length() > 1 ? 3 : 4;
        final int advance = 6 * unit;
        int x = (SIZE - (label.length() * advance - 2 * unit)) / 2;
        final int top = (SIZE - 6 * unit) / 2;
        g.setColor(Color.WHITE);
        g.setStroke(new BasicStroke(unit * 0.9f + 1, BasicStroke.CAP_ROUND, BasicStroke.JOIN_ROUND));
        for (char c : label.toCharArray()) {
            for (int[] stroke : GLYPHS.get(c)) {
                Path2D.Float path = new Path2D.Float();
                path.moveTo(x + stroke[0] * unit, top + stroke[1] * unit);
                for (int i = 2; i < stroke.length; i += 2) path.lineTo(x + stroke[i] * unit, top + stroke[i + 1] * unit);
                g.draw(path);
            }
            x += advance;
        }
    }
}
