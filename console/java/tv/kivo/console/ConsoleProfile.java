// The console this run simulates: the signed-in gamer and how gamer requests
// end, the hardware, start-up failures to play out, the latency of the
// plugin's answers and string resources over the application's own. Read
// once from the JSON file the system property kivo.console.profile names;
// every member is optional, and without a file the console is a normal one.
package tv.kivo.console;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Collections;
import java.util.HashMap;
import java.util.Iterator;
import java.util.List;
import java.util.Map;
import java.util.Set;
import org.json.JSONArray;
import org.json.JSONException;
import org.json.JSONObject;

public final class ConsoleProfile {
    public enum GamerInfoAnswer { SUCCESS, FAILURE, CANCEL }

    public final String gamerUuid;
    public final String gamerUsername;
    public final GamerInfoAnswer gamerInfoAnswer;
    public final String gamerInfoFailure;
    public final String hardwareName;
    public final boolean supportedHardware;
    // Reasons of the start-ups that fail, in turn, before one succeeds.
    public final List<String> startupFailures;
    public final long startupLatencyMs;
    public final long gamerInfoLatencyMs;
    // The community content service's answers, and the rating this console's
    // user gives when asked to rate an item.
    public final long contentLatencyMs;
    public final float contentRating;
    public final Map<String, String> strings;

    private static final Set<String> MEMBERS = Set.of("gamer", "gamerInfoAnswer", "gamerInfoFailure", "hardwareName",
            "supportedHardware", "startupFailures", "startupLatencyMs", "gamerInfoLatencyMs", "contentLatencyMs", "contentRating", "strings");

    private static ConsoleProfile current;
    private static String problem;

    private ConsoleProfile(JSONObject json) throws JSONException {
        for (Iterator<String> names = json.keys(); names.hasNext();) {
            String name = names.next();
            if (!MEMBERS.contains(name)) throw new JSONException("unknown member \"" + name + "\"");
        }
        JSONObject gamer = json.has("gamer") ? json.getJSONObject("gamer") : new JSONObject();
        gamerUuid = gamer.has("uuid") ? gamer.getString("uuid") : "5b1f0c3e-8a2d-4e6f-9c47-1d3b7a9e2f60";
        gamerUsername = gamer.has("username") ? gamer.getString("username") : "KivoGamer";
        gamerInfoAnswer = json.has("gamerInfoAnswer") ? answer(json.getString("gamerInfoAnswer")) : GamerInfoAnswer.SUCCESS;
        gamerInfoFailure = json.has("gamerInfoFailure") ? json.getString("gamerInfoFailure") : "No gamer is signed in";
        hardwareName = json.has("hardwareName") ? json.getString("hardwareName") : "Kivo Console";
        supportedHardware = !json.has("supportedHardware") || json.getBoolean("supportedHardware");
        List<String> failures = new ArrayList<>();
        if (json.has("startupFailures")) {
            JSONArray reasons = json.getJSONArray("startupFailures");
            for (int i = 0; i < reasons.length(); ++i) failures.add(reasons.getString(i));
        }
        startupFailures = Collections.unmodifiableList(failures);
        startupLatencyMs = json.has("startupLatencyMs") ? latency(json.getLong("startupLatencyMs")) : 150;
        gamerInfoLatencyMs = json.has("gamerInfoLatencyMs") ? latency(json.getLong("gamerInfoLatencyMs")) : 250;
        contentLatencyMs = json.has("contentLatencyMs") ? latency(json.getLong("contentLatencyMs")) : 150;
        contentRating = json.has("contentRating") ? rating(json.getDouble("contentRating")) : 4f;
        Map<String, String> texts = new HashMap<>();
        if (json.has("strings")) {
            JSONObject given = json.getJSONObject("strings");
            for (Iterator<String> names = given.keys(); names.hasNext();) {
                String name = names.next();
                texts.put(name, given.getString(name));
            }
        }
        strings = Collections.unmodifiableMap(texts);
    }

    private static GamerInfoAnswer answer(String name) throws JSONException {
        switch (name) {
            case "success": return GamerInfoAnswer.SUCCESS;
            case "failure": return GamerInfoAnswer.FAILURE;
            case "cancel": return GamerInfoAnswer.CANCEL;
            default: throw new JSONException("gamerInfoAnswer must be \"success\", \"failure\" or \"cancel\"");
        }
    }

    private static long latency(long milliseconds) throws JSONException {
        if (milliseconds < 0 || milliseconds > 60_000) throw new JSONException("latencies run from 0 to 60000 ms");
        return milliseconds;
    }

    private static float rating(double value) throws JSONException {
        if (!(value >= 1 && value <= 5)) throw new JSONException("contentRating runs from 1 to 5");
        return (float) value;
    }

    public static synchronized ConsoleProfile get() {
        if (current == null) load();
        return current;
    }

    // Why the profile file could not be used (its defaults are used instead),
    // or null when it is fine. The host asks before the game starts.
    public static synchronized String problem() {
        if (current == null) load();
        return problem;
    }

    private static void load() {
        String file = System.getProperty("kivo.console.profile");
        String text = "{}";
        try {
            if (file != null && !file.isEmpty()) text = Files.readString(Path.of(file), StandardCharsets.UTF_8);
            current = new ConsoleProfile(new JSONObject(text));
        } catch (IOException | JSONException | RuntimeException failure) {
            problem = "the console profile " + file + " cannot be used: " + failure.getMessage();
            current = normal();
        }
    }

    // The console without a profile.
    private static ConsoleProfile normal() {
        try {
            return new ConsoleProfile(new JSONObject());
        } catch (JSONException impossible) {
            throw new IllegalStateException(impossible);
        }
    }
}
