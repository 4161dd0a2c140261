// The built site served by serve.mjs, and headless chromium to open it,
// for the tests that drive the page: started before a test file's tests
// and closed after them.
import { after, before } from 'node:test';
import { chromium } from 'playwright-core';
import { serve } from '../serve.mjs';
import { SITE } from './catalogue.mjs';

export const DESK = { width: 1280, height: 800 };

// Registers the calling test file's hooks; the object returned gives the
// browser and the site's address once they have run, and opens pages.
export function servedSite(site = SITE) {
  let server;
  const served = {
    browser: undefined,
    address: undefined,
    // A new page on the site, its script ready, and the errors it throws.
    async open(viewport = DESK) {
      const page = await served.browser.newPage({ viewport, acceptDownloads: true });
      const errors = [];
      page.on('pageerror', (e) => errors.push(e.message));
      await page.goto(served.address);
      await page.waitForSelector('body[data-ready=true]');
      return { page, errors };
    },
  };
  before(async () => {
    server = await serve(site);
    served.address = `http://127.0.0.1:${server.address().port}/`;
    served.browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
  });
  after(async () => {
    await served.browser?.close();
    server?.close();
  });
  return served;
}

// Types `text` into the field `selector` as a person would, over what it held.
export async function type(page, selector, text) {
  await page.fill(selector, '');
  await page.type(selector, text);
}
