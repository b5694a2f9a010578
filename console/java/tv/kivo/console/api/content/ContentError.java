// The refusals of the community content service, each with the code and the
// reason its error messages carry ({"code": …, "reason": …}).
package tv.kivo.console.api.content;

import org.json.JSONException;
import org.json.JSONObject;

public enum ContentError {
    SERVICE_UNAVAILABLE(1, "The community content service is not available"),
    NOT_SAVED(2, "The item has never been saved on this console"),
    NOT_CREATOR(3, "Only the item's creator can do this"),
    NOT_PUBLISHED(4, "The item is not published"),
    NOT_INSTALLED(5, "The item is not installed on this console"),
    ALREADY_FLAGGED(6, "This user has already flagged the item"),
    NO_TITLE(7, "An item needs a title"),
    STORAGE_FAILED(8, "The item could not be stored"),
    MISSING_ITEM(9, "No item was given");

    public final int code;
    public final String reason;

    ContentError(int code, String reason) {
        this.code = code;
        this.reason = reason;
    }

    public String payload() {
        try {
            return new JSONObject().put("code", code).put("reason", reason).toString();
        } catch (JSONException impossible) {
            throw new IllegalStateException(impossible);
        }
    }
}
