#pragma once
// The clip counter's label: "Clips:" and a no-break space, so the count never stands alone on a
// line. A macro, so the final count's fixed texts can be written as one literal each.
#define ORVANDEL_CLIP_LABEL "Clips:\u00A0"
